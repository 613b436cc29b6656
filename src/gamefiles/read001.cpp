/*
 * Turns the decoded lines of game.001 into a Game001 and touches nothing else. One LineReader
 * cursor is shared by every reader, and parsegame001 calls them in the file's own order: the
 * version line, three skipped lines, font lines, the fixed settings block, boolean variables, verb
 * commands and the media pools. Each reader starts where the one before it stopped. The settings
 * block is driven by the kSettings table, whose rows name a line of the block and the lambda that
 * stores it. Section readers run until an exact marker line, and a missing marker is an error.
 */
#include "gamefiles/read001.h"

#include <algorithm>
#include <string_view>

#include "gamefiles/linereader.h"
#include "state/fields.h"
#include "state/lowercase.h"
#include "state/numbers.h"
#include "state/utf8.h"

namespace eng {

namespace {

using gf::LineReader;
using Settings = Game001Settings;

constexpr const char* kSettingsFile = "game.001";

struct VersionRow {
  const char* text;
  double number;
};
constexpr VersionRow kVersions[] = {
    {"1.1", 1},  {"1.2", 2},  {"1.3", 3},  {"1.4", 4},  {"9.9", 4.5}, {"1.5", 5},
    {"1.6", 6},  {"1.7", 7},  {"1.8", 8},  {"1.9", 9},  {"2.0", 10},  {"2.1", 11},
    {"2.2", 12}, {"2.3", 13}, {"2.4", 14}, {"2.5", 15}, {"2.6", 16},  {"2.7", 17},
    {"2.8", 18}, {"2.9", 19}, {"3.0", 20}, {"3.1", 21}, {"3.2", 22},  {"3.3", 23}};
constexpr double kRunsFrom = 23;

constexpr const char* kCharsetNames[] = {"westerneurope", "easteurope", "cyrillic", "greek",
                                         "turkish",       "hebrew",     "arabic",   "baltic",
                                         "vietnamese",    "japanese"};

// Milliseconds to ticks of 20 ms.
int32_t mstoticks(int32_t ms) {
  // roundl rounds halves away from zero, so 250 ms gives 12.5 and then 13 ticks, and 30 ms gives
  // 1.5 and then 2.
  return static_cast<int32_t>(roundl(static_cast<long double>(ms) / 20));
}

GameFontLine readfontline(const LineReader& r, const std::string& line) {
  GameFontLine f;
  // Field 6 holds the character set; an empty field means set 0.
  const std::string charset = fieldof(line, 6);
  f.charset = charset.empty() ? 0 : r.towhole(charset, "font character set");
  // Values above 9 fall back to 0 so that kCharsetNames can be indexed. A negative value stays
  // negative, and it leaves charsetname empty because the next line skips it.
  if (f.charset > 9) f.charset = 0;
  if (f.charset >= 0) f.charsetname = kCharsetNames[f.charset];
  // Field 9 is a fade time in milliseconds, stored in ticks.
  f.fading = mstoticks(r.wholefield(line, 9, "font fade time"));
  return f;
}

// One settings line as its table row reads it: the value from a character position on, as text,
// lower-cased, a whole number, a Boolean or a colour. Errors name the line and the setting.
struct SettingLine {
  // Holds references only, so a SettingLine must not outlive the reader or the line it was built
  // from.
  const LineReader& r;
  const std::string& line;
  const char* what;

  // Positions count from 1, so text(15) is the value from the fifteenth character on, past the
  // setting's label.
  std::string text(size_t from = 1) const { return fromchar(line, from); }
  std::string lower(size_t from = 1) const { return lowercase(text(from)); }
  int32_t whole(size_t from = 1) const { return r.towhole(text(from), what); }
  // Reads n characters from position p, for example the one digit at position 16 of the fade style
  // line.
  int32_t wholeat(size_t p, size_t n) const { return r.towhole(charsat(line, p, n), what); }
  bool boolean() const { return r.toboolean(line, what); }
  // Reads a whole-number colour and passes it through swaprb before it is stored.
  int32_t swapped(size_t from = 1) const { return swaprb(whole(from)); }
  int32_t ticks() const { return mstoticks(whole()); }
};

void readflags(Settings& s, const SettingLine& l) {
  // The eight characters from position 10 are flags by position, and each is on only when it is
  // '1'.
  const std::string f = charsat(l.line, 10, 8);
  // A short line leaves the missing flags off, because on(i) is false past the end of the string.
  auto on = [&](size_t i) { return i < f.size() && f[i] == '1'; };
  s.showtextoption = on(0);
  s.itemoncursor = on(1);
  s.taskbarallowed = on(2);
  s.taskbarenabled = on(3);
  // This flag is inverted: a '1' at index 4 turns antialiasing off, and a missing character leaves
  // it on.
  s.antialias = !on(4);
  s.taskbarattop = on(5);
  s.stackitems = on(6);
}

void readtransparency(Settings& s, const SettingLine& l) {
  // The line holds a percentage that is turned into an opacity. For example 40 gives 40 * 2.55 =
  // 102 and a = 153, 0 gives 255, and 100 gives 0.
  const int64_t a = 255 - roundl(static_cast<long double>(l.whole()) * 2.55L);
  s.transparencyalpha = static_cast<uint8_t>(a & 0xFF);
  // The same alpha is also kept shifted into the top byte of a colour word; 153 gives 0x99000000.
  s.transparency = static_cast<int64_t>(static_cast<uint64_t>(a) << 24);
}

void readtextcolours(Settings& s, const SettingLine& l) {
  // The colours start at character 16. Field 1 is required, while an empty field 2 leaves the info
  // text white (0xFFFFFF).
  const std::string v = l.text(16);
  s.offtextcolor = l.r.wholefield(v, 1, "speech-off text colour");
  const std::string b = fieldof(v, 2);
  s.infotextcolor = b.empty() ? 0xFFFFFF : l.r.towhole(b, "info text colour");
}

void readcursormode(Settings& s, const SettingLine& l) {
  s.taskbarhide = fieldof(l.line, 2) == "hide";
  // Field 3 chooses the mode: "1" is intelligent, "2" is do-nothing, and any other value sets
  // neither.
  s.intelligent = fieldof(l.line, 3) == "1";
  s.donothing = fieldof(l.line, 3) == "2";
}

// One settings line: where it stands in the settings block (from 1, the line after the font
// lines), what it holds (for messages) and how it is stored.
using F = const SettingLine&;
// The rows must stay in ascending order of line with no repeats. readsettings advances through
// them while counting lines, so a row placed out of order is never matched.
struct SettingRow {
  int line;
  const char* what;
  void (*read)(Settings&, F);
};

const SettingRow kSettings[] = {
    {9, "dialogue background flag", [](Settings& s, F l) { s.use_bgimage = l.boolean(); }},
    {10, "dialogue background image", [](Settings& s, F l) { s.bgimage = l.lower(); }},
    {11, "start scene", [](Settings& s, F l) { s.startscene = l.lower(15); }},
    {12, "main script", [](Settings& s, F l) { s.mainscriptname = l.lower(); }},
    {13, "any room", [](Settings& s, F l) { s.anyroomname = l.lower(); }},
    {14, "fade style", [](Settings& s, F l) { s.fadestyle = l.wholeat(16, 1); }},
    {15, "flags", readflags},
    {16, "status offset", [](Settings& s, F l) { s.statusoffset = l.whole(); }},
    {17, "menu room flag", [](Settings& s, F l) { s.usemenuroom = l.boolean(); }},
    {18, "menu room", [](Settings& s, F l) { s.menuroomname = l.lower(); }},
    {19, "taskbar size", [](Settings& s, F l) { s.taskbarsize = l.wholeat(14, 3); }},
    {20, "taskbar room", [](Settings& s, F l) { s.taskbarroomname = l.lower(12); }},
    {21, "taskbar mode", [](Settings& s, F l) { s.taskbarmode = l.wholeat(13, 1); }},
    {22, "cursor mode", readcursormode},
    {23, "mouse wheel flag", [](Settings& s, F l) { s.usewheel = l.boolean(); }},
    {24, "menu fade time", [](Settings& s, F l) { s.menufadetotal = l.ticks(); }},
    {25, "dialogue fade time", [](Settings& s, F l) { s.textscenefadetotal = l.ticks(); }},
    {26, "transparency percent", readtransparency},
    {28, "menu hover colour", [](Settings& s, F l) { s.menuhovercolor = l.swapped(15); }},
    {29, "menu colour", [](Settings& s, F l) { s.menucolor = l.swapped(19); }},
    {30, "menu text colour", [](Settings& s, F l) { s.menutextcolor = l.whole(13); }},
    {31, "text colours", readtextcolours},
    {32, "row highlight style", [](Settings& s, F l) { s.rowhighlightstyle = l.whole(); }},
    {33, "row back style", [](Settings& s, F l) { s.rowbackstyle = l.whole(); }},
    {34, "row frame colour", [](Settings& s, F l) { s.rowframecolor = l.swapped(); }},
    {35, "row fill colour", [](Settings& s, F l) { s.rowfillcolor = l.swapped(); }},
    {36, "row hover colour", [](Settings& s, F l) { s.rowhovercolor = l.swapped(); }},
    {37, "row text colour", [](Settings& s, F l) { s.rowtextcolor = l.whole(); }},
    {38, "dialogue items flag", [](Settings& s, F l) { s.textsceneitems = l.boolean(); }},
    {39, "duck music flag", [](Settings& s, F l) { s.duckmusic = l.boolean(); }},
    {40, "verb coin flag", [](Settings& s, F l) { s.coinenabled = l.boolean(); }},
    {41, "verb coin right-click flag", [](Settings& s, F l) { s.coinrightclick = l.boolean(); }},
    {42, "verb coin room", [](Settings& s, F l) { s.coinroomname = l.text(); }},
    {43, "verb coin fade time",
     [](Settings& s, F l) {
       // Fade times below 10 are replaced by 40, and the value is kept as written here with no
       // conversion to ticks.
       s.coinfadetime = l.whole();
       if (s.coinfadetime < 10) s.coinfadetime = 40;
     }},
    {44, "verb coin offset y", [](Settings& s, F l) { s.coinoffsety_raw = l.whole(); }},
    {45, "verb coin offset x", [](Settings& s, F l) { s.coinoffsetx_raw = l.whole(); }},
    {46, "link word", [](Settings& s, F l) { s.linkword = l.text(12); }},
    {47, "give word", [](Settings& s, F l) { s.giveword = l.text(12); }},
    {48, "walk word", [](Settings& s, F l) { s.walkword = l.text(12); }},
};
// The settings block is 49 lines long; the lines the table leaves out are not read.
constexpr int kSettingLines = 49;

void readfonts(LineReader& r, Game001& g) {
  // Every line that starts with "GameFont" is a font line, and the first line without that prefix
  // begins the settings block.
  while (!r.atend() && r.peek().starts_with("GameFont")) {
    // The limit is checked before the 100th font is read, and the error names the line that would
    // hold it.
    if (static_cast<int>(g.fonts.size()) == kMaxGameFonts)
      r.failat(r.lastline() + 1, "more than 99 game fonts");
    g.fonts.push_back(readfontline(r, r.next("a font line")));
  }
}

void readsettings(LineReader& r, Settings& s) {
  // row always points at the first table row not yet matched. Block lines before the first row, or
  // between rows (such as 1 to 8 and 27), are consumed but not read.
  const SettingRow* row = std::begin(kSettings);
  for (int n = 1; n <= kSettingLines; ++n) {
    // When the table runs out, row equals end, and lines up to 49 are still consumed so that the
    // next section starts in the right place.
    const bool used = row != std::end(kSettings) && row->line == n;
    // At the end of the file the error names the missing line by what it holds; the error
    // itself gives its number in the file.
    const std::string& line =
        r.next(used ? std::string("the ") + row->what + " setting" : "an unused settings line");
    if (used) {
      // The SettingLine borrows line, so each row's read has to finish before r.next is called
      // again.
      row->read(s, SettingLine{r, line, row->what});
      ++row;
    }
  }
}

// Reads up to and including the section line; an error when the file ends first.
template <typename F>
void readuntil(LineReader& r, const char* section, F each) {
  // Every line before the marker goes to each. The marker is consumed but not passed on, and it
  // must match the whole line exactly.
  for (;;) {
    if (r.atend())
      r.failat(r.lastline() + 1, std::string("missing section line '") + section + "'");
    const std::string& line = r.next(section);
    if (line == section) return;
    each(line);
  }
}

RGamebool boolline(const std::string& line) {
  RGamebool b;
  const size_t n = utf8length(line);
  // A line ending in '0' is unchecked, and any other line, including an empty one, is checked.
  b.checked = !(n > 0 && line.back() == '0');
  const size_t cut = b.checked ? 2 : 1;
  // An unchecked line loses only its last character, while a checked one loses two. "Gate0" gives
  // "gate" unchecked, and "Gate01" gives "gate" checked. Counts are in UTF-8 characters.
  b.name = lowercase(charsat(line, 1, n > cut ? n - cut : 0));
  return b;
}

void readbools(LineReader& r, Game001& g) {
  readuntil(r, "Commands :", [&](const std::string& line) {
    // The limit is checked before the entry is added, so the 1001st line fails.
    if (static_cast<int>(g.gamebools.size()) == kMaxGameBools)
      r.fail("more than 1000 boolean variables");
    g.gamebools.push_back(boolline(line));
  });
}

void readcommands(LineReader& r, Game001& g) {
  readuntil(r, "Mediapool :", [&](const std::string& line) {
    if (static_cast<int>(g.commands.size()) == kMaxCommandPairs)
      r.fail("more than 20 verb commands");
    // Each command takes two lines: the name, which is lower-cased, then the text, which is kept
    // as written. A file that ends between them fails in r.next.
    CommandPair c{lowercase(line), {}};
    c.text = r.next("the text of verb command '" + line + "'");
    g.commands.push_back(std::move(c));
  });
}

// The extension is the text after the last point of the file name; a name without one (or
// whose last point lies in a folder part) has none.
std::string extensionof(const std::string& file) {
  // Examples: "Pic.PNG" gives "png"; "gfx.v2\\pic" gives none, because the text after the dot
  // contains a separator; "readme" gives none.
  const size_t dot = file.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = file.substr(dot + 1);
  if (ext.find_first_of("\\/") != std::string::npos) return {};
  return lowercase(ext);
}

void addentry(LineReader& r, std::vector<PoolEntry>& pool, const std::string& name) {
  if (static_cast<int>(pool.size()) == kMaxPoolEntries) r.fail("more than 15000 pool names");
  // Each pool entry takes two lines, its name and then its file name. Only the extension of the
  // file name is kept.
  pool.push_back({name, extensionof(r.next("the file name of pool entry '" + name + "'"))});
}

void readpool(LineReader& r, std::vector<PoolEntry>& pool, const char* upto) {
  readuntil(r, upto, [&](const std::string& name) { addentry(r, pool, name); });
}

void readmedia(LineReader& r, Game001& g) {
  // The lines up to "Gamepool :" and then up to "Images :" are consumed and thrown away.
  readuntil(r, "Gamepool :", [](const std::string&) {});
  readuntil(r, "Images :", [](const std::string&) {});
  readpool(r, g.imagestore, "Sounds :");
  readpool(r, g.soundstore, "Music :");
  readpool(r, g.musicstore, "Movie :");
  while (!r.atend()) addentry(r, g.moviestore, r.next("a movie name"));
}

}  // namespace

double game001version(const std::string& versionline) {
  // Only the first three characters are compared, so "3.3 beta" matches "3.3". An unknown text
  // gives 0, which is then refused.
  const std::string three = charsat(versionline, 1, 3);
  for (const VersionRow& v : kVersions)
    if (three == v.text) return v.number;
  return 0;
}

Game001 parsegame001(const std::vector<std::string>& lines) {
  LineReader r(kSettingsFile, lines);
  Game001 g;
  const std::string& version = r.next("the version line");
  g.versiontext = charsat(version, 1, 3);
  g.versionnumber = game001version(version);
  g.accepted = g.versionnumber >= kRunsFrom;
  if (!g.accepted) return g;
  r.skip(3, "lines 2 to 4");
  readfonts(r, g);
  readsettings(r, g.settings);
  readbools(r, g);
  readcommands(r, g);
  readmedia(r, g);
  return g;
}

}  // namespace eng
