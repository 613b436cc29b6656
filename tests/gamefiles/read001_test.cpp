/*
 * Tests the reader of the first game file. `parsegame001` takes the text lines from the
 * `gamelines` helpers, where `game001()` is a complete sample, and returns a `Game001`: whether
 * the version was accepted, the settings, boolean variables, media pools, commands and fonts. Each
 * test copies the sample and changes one line, found by fixed index, by `settingindex` or by
 * `indexof`, then parses and checks the fields. Because only that one line differs, every other
 * field in a case still matches the sample.
 */
#include "gamefiles/read001.h"

#include <gtest/gtest.h>

#include "state/errors.h"
#include "support/gamelines.h"

using namespace gamelines;

namespace {

// Replaces the one line that `settingindex` finds for the named setting and parses the copy, so a
// case differs from the sample only in that value.
eng::Game001 parsewith(const char* what, const std::string& value) {
  Lines l = game001();
  l[settingindex(what)] = value;
  return eng::parsegame001(l);
}

}  // namespace

TEST(Read001, VersionGateCountsOnlyTheFirstThreeCharacters) {
  struct Case {
    const char* line;
    bool accepted;
  };
  // "3.3xyz" is accepted, so text after the first three characters is ignored; the empty line and
  // both higher and lower versions are refused.
  for (const Case& c : {Case{"3.3", true}, Case{"3.3xyz", true}, Case{"3.4", false},
                        Case{"9.9", false}, Case{"3.2", false}, Case{"", false}}) {
    Lines l = game001();
    l[0] = c.line;
    const eng::Game001 g = eng::parsegame001(l);
    EXPECT_EQ(g.accepted, c.accepted) << c.line;
    // A refused version stops parsing, so lists filled from later lines, such as the bools and the
    // image pool, stay empty.
    if (!c.accepted) {
      EXPECT_TRUE(g.gamebools.empty()) << "nothing after a refused version is read";
      EXPECT_TRUE(g.imagestore.empty());
    }
  }
  // A refused version needs nothing but its first line.
  EXPECT_FALSE(eng::parsegame001({"2.9"}).accepted);
  // `game001version` is called with a refused version text here, and the result is pinned at 4.5
  // independently of acceptance.
  EXPECT_EQ(eng::game001version("9.9"), 4.5);
}

// Parses the unmodified sample and checks each setting it sets, so any change to the sample lines
// must be mirrored here.
TEST(Read001, ReadsEverySettingOfTheSampleFile) {
  const eng::Game001 g = eng::parsegame001(game001());
  const eng::Game001Settings& s = g.settings;
  EXPECT_EQ(g.versiontext, "3.3");
  EXPECT_TRUE(s.use_bgimage);
  EXPECT_EQ(s.bgimage, "textbg");
  EXPECT_EQ(s.startscene, "intro");
  EXPECT_EQ(s.mainscriptname, "mainloop");
  EXPECT_EQ(s.anyroomname, "anyroom");
  EXPECT_EQ(s.fadestyle, 2);
  // Flags "1011001": the fifth is antialiasing off when it is "1".
  EXPECT_TRUE(s.showtextoption);
  EXPECT_FALSE(s.itemoncursor);
  EXPECT_TRUE(s.taskbarallowed);
  EXPECT_TRUE(s.taskbarenabled);
  EXPECT_TRUE(s.antialias);
  EXPECT_FALSE(s.taskbarattop);
  EXPECT_TRUE(s.stackitems);
  EXPECT_EQ(s.statusoffset, 7);
  EXPECT_EQ(s.taskbarsize, 60);
  EXPECT_EQ(s.taskbarroomname, "taskbar");
  EXPECT_EQ(s.taskbarmode, 1);
  EXPECT_TRUE(s.taskbarhide);
  EXPECT_TRUE(s.intelligent);
  EXPECT_FALSE(s.donothing);
  EXPECT_TRUE(s.usewheel);
  EXPECT_EQ(s.menufadetotal, 25);
  EXPECT_EQ(s.textscenefadetotal, 12);    // 12.5 rounds to the even 12
  EXPECT_EQ(s.menuhovercolor, 0xFF0000);  // swapped
  EXPECT_EQ(s.menucolor, 0x00FF00);
  EXPECT_EQ(s.menutextcolor, 0xFF0000);  // not swapped
  EXPECT_EQ(s.offtextcolor, 123);
  EXPECT_EQ(s.infotextcolor, 456);
  EXPECT_EQ(s.rowframecolor, 0x030000);
  EXPECT_EQ(s.rowtextcolor, 6);
  EXPECT_TRUE(s.duckmusic);
  EXPECT_TRUE(s.coinenabled);
  EXPECT_FALSE(s.coinrightclick);
  EXPECT_EQ(s.coinroomname, "CoinRoom");  // as it stands
  EXPECT_EQ(s.coinoffsety_raw, 15);
  EXPECT_EQ(s.coinoffsetx_raw, 20);
  EXPECT_EQ(s.linkword, "use with");
  EXPECT_EQ(s.walkword, "walk to");
  // Only the first of the two commands is checked field by field.
  ASSERT_EQ(g.commands.size(), 2u);
  EXPECT_EQ(g.commands[0].name, "look");
  EXPECT_EQ(g.commands[0].text, "Look at");
}

// Each case names a setting line, its new text and a getter. The getter widens the field to
// int64_t so that alpha, colour and time fields share one table.
TEST(Read001, NumberedSettings) {
  struct Case {
    const char* what;
    std::string value;
    int64_t (*get)(const eng::Game001Settings&);
    int64_t expected;
  };
  auto alpha = [](const eng::Game001Settings& s) -> int64_t { return s.transparencyalpha; };
  auto transparency = [](const eng::Game001Settings& s) -> int64_t { return s.transparency; };
  auto coinfade = [](const eng::Game001Settings& s) -> int64_t { return s.coinfadetime; };
  auto info = [](const eng::Game001Settings& s) -> int64_t { return s.infotextcolor; };
  auto off = [](const eng::Game001Settings& s) -> int64_t { return s.offtextcolor; };
  // Worked values: transparency percent 0 gives alpha 255 and transparency 0xFF000000, 100 gives 0
  // for both, and 50 gives alpha 127, not 128. For fade time, 10 is kept while 5 and -3 both give
  // 40. In text colours, "77;" leaves the info colour at 0xFFFFFF, while "77; 9" sets it to 9.
  const Case cases[] = {
      {"transparency percent", "0", alpha, 255},
      {"transparency percent", "0", transparency, 0xFF000000LL},
      {"transparency percent", "100", alpha, 0},
      {"transparency percent", "100", transparency, 0},
      {"transparency percent", "50", alpha, 127},
      {"verb coin fade time", "5", coinfade, 40},
      {"verb coin fade time", "10", coinfade, 10},
      {"verb coin fade time", "-3", coinfade, 40},
      {"text colours", at(16, "77;"), info, 0xFFFFFF},
      {"text colours", at(16, "77"), off, 77},
      {"text colours", at(16, "77; 9"), info, 9},
  };
  for (const Case& c : cases) {
    const eng::Game001 g = parsewith(c.what, c.value);
    // The failure message names the setting and the quoted value, because several cases share a
    // setting.
    EXPECT_EQ(c.get(g.settings), c.expected) << c.what << " = '" << c.value << "'";
  }
}

// A trailing "-1" marks the variable checked and "0" unchecked, and the name is lower-cased. "a-0"
// keeps its hyphen in the name and reads as unchecked. An empty line gives an empty, checked name;
// "0" alone gives an empty, unchecked name.
TEST(Read001, BooleanVariableLines) {
  struct Case {
    const char* line;
    const char* name;
    bool checked;
  };
  const Case cases[] = {{"a0", "a", false},
                        {"a-1", "a", true},
                        {"a-0", "a-", false},
                        {"DoorOpen0", "dooropen", false},
                        {"HasKey-1", "haskey", true},
                        {"", "", true},
                        {"0", "", false}};
  for (const Case& c : cases) {
    Lines l = game001();
    // The first variable line of the sample is replaced; `ASSERT_EQ` on size 2 shows that even the
    // empty line still counts as a variable.
    l[indexof(l, "DoorOpen0")] = c.line;
    const eng::Game001 g = eng::parsegame001(l);
    ASSERT_EQ(g.gamebools.size(), 2u);
    EXPECT_EQ(g.gamebools[0].name, c.name) << c.line;
    EXPECT_EQ(g.gamebools[0].checked, c.checked) << c.line;
  }
}

// The sample pools hold 2 images, 1 sound, 1 music and 2 movies, and each entry's `endung` is the
// text after the last point, lower-cased.
TEST(Read001, PoolExtensionsAreTheTextAfterTheLastPointLowerCased) {
  const eng::Game001 g = eng::parsegame001(game001());
  ASSERT_EQ(g.imagestore.size(), 2u);
  EXPECT_EQ(g.imagestore[0].name, "bg");
  EXPECT_EQ(g.imagestore[0].endung, "png");
  EXPECT_EQ(g.imagestore[1].endung, "png");  // the point in "gfx\door.png" is the last one
  ASSERT_EQ(g.soundstore.size(), 1u);
  EXPECT_EQ(g.soundstore[0].endung, "wav");
  ASSERT_EQ(g.musicstore.size(), 1u);
  EXPECT_EQ(g.musicstore[0].endung, "ogg");
  ASSERT_EQ(g.moviestore.size(), 2u);
  EXPECT_EQ(g.moviestore[0].endung, "mpeg");
  EXPECT_EQ(g.moviestore[1].endung, "avi");

  struct Case {
    const char* file;
    const char* endung;
  };
  // "a.b.Gif" uses only the last point. "noext" gives empty, and so does "dir.d\\file", because a
  // point before a backslash does not count.
  for (const Case& c : {Case{"x.jpeg", "jpeg"}, Case{"a.b.Gif", "gif"}, Case{"noext", ""},
                        Case{"dir.d\\file", ""}}) {
    Lines l = game001();
    l[indexof(l, "bg.PNG")] = c.file;
    EXPECT_EQ(eng::parsegame001(l).imagestore[0].endung, c.endung) << c.file;
  }
}

TEST(Read001, MusicAndMovieSectionsMayEndTheFile) {
  Lines l = game001();
  // Cutting the lines right after the "Movie :" header leaves that header as the last line.
  // Parsing then must end without error, with an empty movie pool and the music pool intact.
  l.resize(indexof(l, "Movie :") + 1);
  const eng::Game001 g = eng::parsegame001(l);
  EXPECT_TRUE(g.moviestore.empty());
  EXPECT_EQ(g.musicstore.size(), 1u);
}

TEST(Read001, FontLines) {
  struct Case {
    const char* line;
    int charset;
    const char* name;
    int fading;
  };
  // The sixth field is the charset and the ninth the fading. An empty charset and 12 both become 0
  // "westerneurope", while -1 is kept with an empty name. A fading field of 200 gives 10 and 0
  // gives 0.
  const Case cases[] = {{"GameFont;a;1;2;3;;x;x;200", 0, "westerneurope", 10},
                        {"GameFont;a;1;2;3;2;x;x;30", 2, "cyrillic", 2},
                        {"GameFont;a;1;2;3;12;x;x;50", 0, "westerneurope", 2},
                        {"GameFont;a;1;2;3;-1;x;x;70", -1, "", 4},
                        {"GameFont;a;1;2;3;9;x;x;0", 9, "japanese", 0}};
  for (const Case& c : cases) {
    Lines l = game001();
    // Index 4 is the sample's one font line.
    l[4] = c.line;
    const eng::Game001 g = eng::parsegame001(l);
    ASSERT_EQ(g.fonts.size(), 1u);
    EXPECT_EQ(g.fonts[0].charset, c.charset) << c.line;
    EXPECT_EQ(g.fonts[0].charsetname, c.name) << c.line;
    EXPECT_EQ(g.fonts[0].fading, c.fading) << c.line;
  }
  // The count passed to `game001` is the number of font lines read back, from none up to 99.
  EXPECT_EQ(eng::parsegame001(game001(0)).fonts.size(), 0u);
  EXPECT_EQ(eng::parsegame001(game001(99)).fonts.size(), 99u);
}
