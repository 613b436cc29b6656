// Text in the game's bitmap fonts on the recording canvas: where each glyph is cut from its
// page, where it lands, alignment, word wrap, the on-screen clamps, the fade, the system font,
// and fonts or font numbers that are broken. The last tests draw with a font the program's own
// loader read from a generated game.
#include "render/text.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gamegen/media.h"
#include "platform/bmfont.h"
#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "state/mainvars.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/testgame.h"

namespace {

using testing_support::NameFrom;
using Rect = std::array<float, 4>;  // left, top, width, height

// The source rectangle a glyph was cut from.
Rect source(const plat::CanvasCall& c) {
  return {c.srcrect.x, c.srcrect.y, c.srcrect.w, c.srcrect.h};
}

// Font 1: one page of 16 × 14 cells of 10 × 20 pixels, every glyph 10 wide, so a line height of
// 16. Font 2: three pages of only 4 × 2 cells, to reach the page and row arithmetic quickly.
class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().canvas = &canvas;
    st().gamewidth = 640;
    st().gameheight = 480;
    makefont(1, 16, 14, {page("fon_1", 160, 280)});
    makefont(2, 4, 2, {page("fon_a", 40, 40), page("fon_b", 40, 40), page("fon_c", 40, 40)});
  }
  void TearDown() override { plat::resetServices(); }

  static eng::Engine& st() { return eng::state(); }
  static eng::Rfont& font(int n) { return st().fonts[n]; }
  // Sets the width of glyph code g.
  static void width(int n, int g, int w) { font(n).charwidths.item(g - 31) = w; }

  int page(const std::string& key, int w, int h) {
    return canvas.images().add(key, {w, h, std::vector<uint32_t>(size_t(w) * h, 0xFFFFFFFF)});
  }
  void makefont(int n, int rowcount, int colcount, const std::vector<int>& pages) {
    eng::Rfont& f = font(n);
    f.patwidth = 10;
    f.patheight = 20;
    f.rowcount = rowcount;
    f.colcount = colcount;
    f.charsetname = "westerneurope";
    for (int c = 1; c <= 224; ++c) f.charwidths.item(c) = 10;
    f.images.fill(-1);
    f.bmpcount = int(pages.size());
    for (size_t j = 0; j < pages.size(); ++j) f.images[long(j) + 1] = pages[j];
  }

  std::vector<plat::CanvasCall> glyphs() const { return canvas.callsOf("texmap"); }
  std::vector<float> glyphxs() const {
    std::vector<float> xs;
    for (const auto& c : glyphs()) xs.push_back(c.corners[0].x);
    return xs;
  }

  // Font 1's glyphs read back from their source cells, one entry per drawn line (a line is a
  // run of glyphs at one height).
  struct Line {
    std::string text;
    float left = 0, top = 0, right = 0;
  };
  std::vector<Line> lines() const {
    std::vector<Line> out;
    for (const auto& c : glyphs()) {
      if (out.empty() || out.back().top != c.corners[0].y)
        out.push_back({"", c.corners[0].x, c.corners[0].y, c.corners[0].x});
      out.back().text += char(32 + int(c.srcrect.y) / 20 * 16 + (int(c.srcrect.x) - 1) / 10);
      out.back().right = c.corners[1].x;
    }
    return out;
  }
  std::vector<std::string> linetexts() const {
    std::vector<std::string> t;
    for (const Line& l : lines()) t.push_back(l.text);
    return t;
  }
  std::vector<float> linetops() const {
    std::vector<float> t;
    for (const Line& l : lines()) t.push_back(l.top);
    return t;
  }

  plat::RecordingCanvas canvas;
};

// --- one line ---------------------------------------------------------------------------------

TEST_F(Text, EachGlyphIsACellOfItsAdvanceDrawnInTheColourWithAlpha) {
  width(1, 'a', 7);
  width(1, 'b', 12);
  // The colour comes in blue-green-red order and is drawn as ARGB with the alpha on top.
  eng::drawtext("aba", 0x112233, 1, 5.5f, 8, 0x80, 0);
  const auto g = glyphs();
  ASSERT_EQ(g.size(), 3u);
  const float lefts[] = {5.5f, 12.5f, 24.5f};
  const float widths[] = {7, 12, 7};
  // 'a' is code 97, cell 65: column 1 of row 4; 'b' the cell after it.
  const Rect sources[] = {{11, 80, 7, 20}, {21, 80, 12, 20}, {11, 80, 7, 20}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g[i].imagekey, "fon_1");
    EXPECT_EQ(source(g[i]), sources[i]);
    EXPECT_FLOAT_EQ(g[i].corners[0].x, lefts[i]);
    EXPECT_FLOAT_EQ(g[i].corners[0].y, 8);
    EXPECT_FLOAT_EQ(g[i].corners[2].x, lefts[i] + widths[i]);
    EXPECT_FLOAT_EQ(g[i].corners[2].y, 28);
    EXPECT_EQ(g[i].colours, plat::sameColour(0x80332211));
    EXPECT_EQ(g[i].blend, plat::BlendMode::normal);
  }
  EXPECT_EQ(eng::textwidth("aba", 1), 26);
}

struct AlignCase {
  std::string name;
  int align;
  float left;
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlign : public Text, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PlacesTheLineAgainstX) {
  width(1, 'A', 50);
  width(1, 'B', 51);  // "AB" is 101 wide
  eng::drawtext("AB", 0, 1, 200, 0, 255, GetParam().align);
  ASSERT_FALSE(glyphs().empty());
  EXPECT_FLOAT_EQ(glyphs()[0].corners[0].x, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlign,
                         ::testing::ValuesIn(std::vector<AlignCase>{
                             {"left edge at x", 0, 200},
                             {"centred width 101 starts at x minus 50", 1, 150},
                             {"right edge at x", 2, 99},
                             {"an unknown align is left", 3, 200},
                             {"a negative align is left", -1, 200},
                         }),
                         NameFrom<&AlignCase::name>{});

struct CellCase {
  std::string name;
  std::string text;
  std::string page;
  Rect src;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class TextCells : public Text, public ::testing::WithParamInterface<CellCase> {};

// Font 2 holds 8 glyphs a page, 4 to a row; glyphs start one pixel into their cell.
TEST_P(TextCells, CutsTheGlyphFromItsPageColumnAndRow) {
  width(2, '!', 7);
  eng::drawtext(GetParam().text, 0, 2, 0, 0, 255, 0);
  ASSERT_EQ(glyphs().size(), 1u);
  const plat::CanvasCall g = glyphs()[0];
  EXPECT_EQ(g.imagekey, GetParam().page);
  EXPECT_EQ(source(g), GetParam().src);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCells,
                         ::testing::ValuesIn(std::vector<CellCase>{
                             {"blank is the first cell", " ", "fon_a", {1, 0, 10, 20}},
                             {"next column with its own width", "!", "fon_a", {11, 0, 7, 20}},
                             {"second row", "$", "fon_a", {1, 20, 10, 20}},
                             {"last cell cut at the page edge", "'", "fon_a", {31, 20, 9, 20}},
                             {"first cell of page 2", "(", "fon_b", {1, 0, 10, 20}},
                             {"page 3 second row", "5", "fon_c", {11, 20, 10, 20}},
                             {"a control character is a blank", "\x01", "fon_a", {1, 0, 10, 20}},
                         }),
                         NameFrom<&CellCase::name>{});

// A glyph as wide as its cell in the page's last column reaches a pixel past the page: it is
// drawn cut at the edge, and the next glyph still starts a whole advance on.
TEST_F(Text, GlyphPastThePagesEdgeIsCutThereAndKeepsItsAdvance) {
  eng::drawtext("'(", 0, 2, 100, 50, 255, 0);
  ASSERT_EQ(glyphs().size(), 2u);
  EXPECT_EQ(source(glyphs()[0]), (Rect{31, 20, 9, 20}));
  EXPECT_EQ(glyphs()[0].corners[1].x, 109);
  EXPECT_EQ(glyphs()[0].corners[2].y, 70);
  EXPECT_EQ(glyphs()[1].corners[0].x, 110);
  EXPECT_EQ(source(glyphs()[1]), (Rect{1, 0, 10, 20}));
}

struct CharsetCase {
  std::string name;
  std::string charset;
  std::string text;  // UTF-8
  std::vector<int> codes;
};
void PrintTo(const CharsetCase& c, std::ostream* os) { *os << c.name; }

class TextCharsets : public Text, public ::testing::WithParamInterface<CharsetCase> {};

TEST_P(TextCharsets, GlyphsComeFromTheFontsCharacterSet) {
  font(1).charsetname = GetParam().charset;
  width(1, 0xB3, 3);
  eng::drawtext(GetParam().text, 0, 1, 0, 0, 255, 0);
  std::vector<int> codes;
  for (unsigned char c : lines().empty() ? std::string() : lines()[0].text) codes.push_back(c);
  EXPECT_EQ(codes, GetParam().codes);
  int w = 0;
  for (int g : GetParam().codes) w += g == 0xB3 ? 3 : 10;
  EXPECT_EQ(eng::textwidth(GetParam().text, 1), w);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCharsets,
    ::testing::ValuesIn(std::vector<CharsetCase>{
        {"western europe keeps the low byte", "westerneurope", "a\xC3\xA9", {'a', 0xE9}},
        {"east europe l with stroke", "easteurope", "\xC5\x82", {0xB3}},
        {"east europe euro sign", "easteurope", "\xE2\x82\xAC", {0x80}},
        {"a character the set lacks is a blank", "cyrillic", "\xCE\xB1", {32}},
        // U+1F600 is two UTF-16 units, D83D and DE00: '=' and (low byte 0) a blank.
        {"beyond U FFFF two glyphs", "westerneurope", "\xF0\x9F\x98\x80", {'=', 32}},
    }),
    NameFrom<&CharsetCase::name>{});

// --- the system font --------------------------------------------------------------------------

TEST_F(Text, Font100WritesWithTheSystemFontUnaligned) {
  st().runtime.fontlist.push_back(plat::fallbackFont(canvas.images(), "sys_font"));
  st().systemfontindex = 0;
  const plat::BmFont& sys = st().runtime.fontlist[0];
  EXPECT_EQ(eng::textwidth("abc", 100), 18);  // three 6-pixel advances

  eng::drawtext("abc", 0x0000FF, 100, 40, 30, 0x40, 2);
  const auto drawn = canvas.calls();
  ASSERT_EQ(glyphs().size(), 3u);
  for (const auto& g : glyphs()) {
    EXPECT_EQ(g.imagekey, "sys_font");
    EXPECT_EQ(g.colours, plat::sameColour(0x40FF0000));
  }
  // The same as the system font writing at (40, 30) itself: no alignment shift.
  canvas.clearCalls();
  plat::bmTextOut(canvas, sys, "abc", 40, 30, 0x40FF0000, 0x40FF0000);
  ASSERT_EQ(canvas.calls().size(), drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].text(), canvas.calls()[i].text());
}

TEST_F(Text, WithoutASystemFontFont100MeasuresZeroAndDrawsNothing) {
  EXPECT_EQ(eng::textwidth("abc", 100), 0);
  eng::drawtext("abc", 0, 100, 0, 0, 255, 0);
  eng::drawwrappedtext("abc", 100, 100, 0, 100, 0);
  EXPECT_TRUE(glyphs().empty());
}

// --- word wrap --------------------------------------------------------------------------------

struct WrapCase {
  std::string name;
  int gamewidth;
  std::string text;
  std::vector<std::string> lines;
  float firsttop;  // speech at y = 300 with a line height of 16
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextWrap : public Text, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrap, BreaksAfterTheBlankThatPassesAThird) {
  st().gamewidth = GetParam().gamewidth;
  eng::drawwrappedtext(GetParam().text, GetParam().gamewidth / 2, 300, 0, 1, 0);
  EXPECT_EQ(linetexts(), GetParam().lines);
  ASSERT_FALSE(lines().empty());
  EXPECT_FLOAT_EQ(lines()[0].top, GetParam().firsttop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::ValuesIn(std::vector<WrapCase>{
        {"one long word stays one line", 640, std::string(40, 'W'), {std::string(40, 'W')}, 284},
        // "ab " is exactly a third (30 of 90) and goes on; "ab cd " passes it.
        {"a line keeps the word that passed a third", 90, "ab cd ef", {"ab cd ", "ef"}, 268},
        {"a breaking blank at the end counts an empty line", 90, "abcd ", {"abcd "}, 268},
        // Every "x " passes a third of 30: twenty-five lines wanted, the last six run on in
        // line 20. Twenty lines of 16 do not fit above 300, so the speech moves down to 0.
        {"more than twenty lines run on in line twenty",
         30,
         "a b c d e f g h i j k l m n o p q r s t u v w x y ",
         {"a ", "b ", "c ", "d ", "e ", "f ", "g ", "h ", "i ", "j ",
          "k ", "l ", "m ", "n ", "o ", "p ", "q ", "r ", "s ", "t u v w x y "},
         0},
    }),
    NameFrom<&WrapCase::name>{});

struct ClampCase {
  std::string name;
  int y;
  std::string text;
  std::vector<float> tops;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class TextVerticalClamp : public Text, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TextVerticalClamp, KeepsTheSpeechOnScreen) {
  st().gamewidth = 90;
  eng::drawwrappedtext(GetParam().text, 45, GetParam().y, 0, 1, 0);
  EXPECT_EQ(linetops(), GetParam().tops);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextVerticalClamp,
    ::testing::ValuesIn(std::vector<ClampCase>{
        {"lines end at y", 100, "ab cd ef", {68, 84}},
        {"three lines at y 10 move down to y 48", 10, "ab cd ef gh ij", {0, 16, 32}},
        {"below the screen moves up to its bottom", 600, "ij", {464}},
    }),
    NameFrom<&ClampCase::name>{});

struct ShiftCase {
  std::string name;
  int x;
  int chars;  // a line of that many 10-pixel glyphs
  float left;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class TextHorizontalClamp : public Text, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(TextHorizontalClamp, ShiftsTheLineOntoTheScreen) {
  eng::drawwrappedtext(std::string(size_t(GetParam().chars), 'W'), GetParam().x, 300, 0, 1, 0);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_FLOAT_EQ(lines()[0].left, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextHorizontalClamp,
                         ::testing::ValuesIn(std::vector<ShiftCase>{
                             {"centred on x", 320, 20, 220},
                             {"200 wide at x 30 starts at 0", 30, 20, 0},
                             {"200 wide at gamewidth minus 10 ends at gamewidth", 630, 20, 440},
                             // The left clamp comes first, the right one has the last word.
                             {"wider than the screen ends at its right edge", 320, 80, -160},
                         }),
                         NameFrom<&ShiftCase::name>{});

struct MirrorCase {
  std::string name;
  bool mirror, flip;
  float left, top;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class TextMirror : public Text, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(TextMirror, FollowsTheMirroredOrFlippedPicture) {
  st().effects.mirroron = GetParam().mirror;
  st().effects.flipon = GetParam().flip;
  eng::drawwrappedtext("WWWW", 100, 100, 0, 1, 0);  // 40 wide, one line of 16
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_FLOAT_EQ(lines()[0].left, GetParam().left);
  EXPECT_FLOAT_EQ(lines()[0].top, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextMirror,
                         ::testing::ValuesIn(std::vector<MirrorCase>{
                             {"neither", false, false, 80, 84},
                             {"mirrored around gamewidth minus x", true, false, 520, 84},
                             {"flipped at gameheight minus y", false, true, 80, 364},
                             {"both", true, true, 520, 364},
                         }),
                         NameFrom<&MirrorCase::name>{});

struct FadeCase {
  std::string name;
  int fading, t;
  uint8_t alpha;
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class TextFade : public Text, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(TextFade, AlphaFollowsTheFontsFade) {
  font(1).fading = GetParam().fading;
  eng::drawwrappedtext("ab", 100, 100, 0x00FF00, 1, GetParam().t);
  ASSERT_EQ(glyphs().size(), 2u);
  for (const auto& g : glyphs())
    EXPECT_EQ(g.colours[0], (uint32_t(GetParam().alpha) << 24) + 0x00FF00) << g.text();
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFade,
                         ::testing::ValuesIn(std::vector<FadeCase>{
                             {"half the fade rounds 127.5 to 128", 10, 5, 128},
                             {"start of the fade", 10, 0, 0},
                             {"end of the fade", 10, 10, 255},
                             {"no fade is opaque at once", 0, 5, 255},
                             {"a negative fade is opaque", -3, 0, 255},
                             {"past the fade stays opaque", 10, 15, 255},
                             {"far past the fade stays opaque", 10, 1000, 255},
                             {"before the fade stays clear", 10, -2, 0},
                         }),
                         NameFrom<&FadeCase::name>{});

// --- broken fonts and font numbers ------------------------------------------------------------

TEST_F(Text, EveryRoutineTakesAFontOutsideTheTableAsFont1) {
  font(1).fading = 10;
  for (int n : {0, -5, 101, 250, INT32_MIN}) {
    SCOPED_TRACE(n);
    canvas.clearCalls();
    EXPECT_EQ(eng::textwidth("ab", n), 20);
    eng::drawtext("ab", 0, n, 0, 0, 255, 0);
    ASSERT_EQ(glyphs().size(), 2u);
    EXPECT_EQ(glyphs()[0].imagekey, "fon_1");
    canvas.clearCalls();
    // The fade length and line height are font 1's too.
    eng::drawwrappedtext("ab", 100, 100, 0, n, 5);
    ASSERT_EQ(glyphs().size(), 2u);
    EXPECT_EQ(glyphs()[0].imagekey, "fon_1");
    EXPECT_EQ(glyphs()[0].colours[0] >> 24, 128u);
    EXPECT_FLOAT_EQ(glyphs()[0].corners[0].y, 84);
  }
}

struct BrokenCase {
  std::string name;
  std::function<void(eng::Rfont&)> spoil;
  std::string text;
  std::vector<float> drawn;  // left edges of the glyphs still drawn
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class TextBrokenFont : public Text, public ::testing::WithParamInterface<BrokenCase> {};

// Font 2: '!' lies on page 1, '(' on page 2, '8' on page 4 of 3.
TEST_P(TextBrokenFont, DrawsNothingForAGlyphWithoutACell) {
  GetParam().spoil(font(2));
  eng::drawtext(GetParam().text, 0, 2, 0, 0, 255, 0);
  EXPECT_EQ(glyphxs(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextBrokenFont,
    ::testing::ValuesIn(std::vector<BrokenCase>{
        {"a page above bmpcount", [](eng::Rfont&) {}, "!8!", {0, 20}},
        {"a page never loaded", [](eng::Rfont& f) { f.images[2] = -1; }, "!(!", {0, 20}},
        {"a page the image list lacks", [](eng::Rfont& f) { f.images[2] = 999; }, "!(!", {0, 20}},
        {"no cells in a row", [](eng::Rfont& f) { f.rowcount = 0; }, "!(!", {}},
        {"no rows of cells", [](eng::Rfont& f) { f.colcount = 0; }, "!(!", {}},
        {"negative cell counts", [](eng::Rfont& f) { f.rowcount = f.colcount = -2; }, "!", {}},
        // One glyph a page: '>' would be page 31, past the font's page slots.
        {"more pages than the font holds",
         [](eng::Rfont& f) {
           f.rowcount = f.colcount = 1;
           f.bmpcount = 40;
         },
         "!>!",
         {0, 20}},
    }),
    NameFrom<&BrokenCase::name>{});

TEST_F(Text, NothingHappensWithoutACanvas) {
  plat::services().canvas = nullptr;
  EXPECT_EQ(eng::textwidth("ab", 1), 20);
  eng::drawtext("ab", 0, 1, 0, 0, 255, 0);
  eng::drawwrappedtext("ab", 0, 0, 0, 1, 0);
  EXPECT_TRUE(canvas.calls().empty());
}

// --- a game's own font, loaded by the program -------------------------------------------------

class TextInGame : public testing_support::HeadlessTest {};

TEST_F(TextInGame, DrawsWithTheFontPagesTheLoaderRead) {
  using namespace gamelines;
  testing_support::TestGame game;
  // One game font: fade 200 ms (10 ticks), two pages of 16 × 14 cells of 16 × 16, glyphs 8 wide.
  game.texts["game.001"] = text(game001(1));
  game.fonts = {{1,
                 {{"fontdata.001", text(fontdata(2))},
                  {"font1.pn1", testing_support::testpng(256, 224)},
                  {"font1.pn2", testing_support::testpng(256, 224)}}}};
  start(game);
  ASSERT_TRUE(engine->rununtil([&] { return st().gamestate == "ingame"; }, 2000));
  plat::RecordingCanvas& canvas = *engine->canvas();
  ASSERT_EQ(plat::services().canvas, &canvas);

  canvas.clearCalls();
  eng::drawtext("Hi", 0xFFFFFF, 1, 10, 20, 255, 1);
  auto g = canvas.callsOf("texmap");
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].imagekey, "fon_1");
  // 'H' is code 72: cell 40, column 8 of row 2.
  EXPECT_EQ(source(g[0]), (Rect{129, 32, 8, 16}));
  EXPECT_FLOAT_EQ(g[0].corners[0].x, 2);  // centred: 16 wide
  EXPECT_FLOAT_EQ(g[1].corners[0].x, 10);

  // A speech half-way through the font's fade, its line height Round(16 × 0.8) = 13.
  canvas.clearCalls();
  eng::drawwrappedtext("Hi", 320, 100, 0xFFFFFF, 1, 5);
  g = canvas.callsOf("texmap");
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].colours[0], 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(g[0].corners[0].x, 312);
  EXPECT_FLOAT_EQ(g[0].corners[0].y, 87);

  // Font 100 is the system font the device loaded from font.xml beside the game.
  canvas.clearCalls();
  eng::drawtext("Hi", 0xFFFFFF, 100, 10, 20, 255, 0);
  g = canvas.callsOf("texmap");
  ASSERT_EQ(g.size(), 2u);
  const plat::BmFont& sys = st().runtime.fontlist.at(size_t(st().systemfontindex));
  EXPECT_EQ(g[0].source.index, sys.pageimages.at(0));
  EXPECT_EQ(eng::textwidth("Hi", 100), 12);
}

}  // namespace
