#include "gamefiles/read001.h"

#include <algorithm>
#include <string_view>

#include "gamefiles/linereader.h"
#include "gamefiles/textbits.h"
#include "state/fields.h"
#include "state/lowercase.h"
#include "state/numbers.h"
#include "state/utf8.h"

namespace eng {

namespace {

using gf::LineReader;
using Settings = Game001Settings;

constexpr const char* kFile = "game.001";

struct VersionRow {
  const char* text;
  double number;
};
constexpr VersionRow kVersions[] = {
    {"1.1", 1},  {"1.2", 2},  {"1.3", 3},  {"1.4", 4},  {"9.9", 4.5}, {"1.5", 5},  {"1.6", 6},
    {"1.7", 7},  {"1.8", 8},  {"1.9", 9},  {"2.0", 10}, {"2.1", 11},  {"2.2", 12}, {"2.3", 13},
    {"2.4", 14}, {"2.5", 15}, {"2.6", 16}, {"2.7", 17}, {"2.8", 18},  {"2.9", 19}, {"3.0", 20},
    {"3.1", 21}, {"3.2", 22}, {"3.3", 23}};
constexpr double kRunsFrom = 23;

constexpr const char* kCharsetNames[] = {"westerneurope", "easteurope", "cyrillic", "greek",
                                         "turkish",       "hebrew",     "arabic",   "baltic",
                                         "vietnamese",    "japanese"};

GameFontLine readfontline(const LineReader& r, const std::string& line) {
  GameFontLine f;
  const std::string charset = fieldof(line, 6);
  f.charset = charset.empty() ? 0 : r.towhole(charset, "font character set");
  if (f.charset > 9) f.charset = 0;
  if (f.charset >= 0) f.charsetname = kCharsetNames[f.charset];
  const int32_t ms = r.wholefield(line, 9, "font fade time");
  f.fading = static_cast<int32_t>(roundl(static_cast<long double>(ms) / 20));
  return f;
}

int32_t ticksofms(const LineReader& r, const std::string& text, std::string_view what) {
  return static_cast<int32_t>(roundl(static_cast<long double>(r.towhole(text, what)) / 20));
}

void readflags(Settings& s, const std::string& line) {
  const std::string f = gf::charsat(line, 10, 8);
  auto on = [&](size_t i) { return i < f.size() && f[i] == '1'; };
  s.showtextoption = on(0);
  s.itemoncursor = on(1);
  s.taskbarallowed = on(2);
  s.taskbarenabled = on(3);
  s.antialias = !on(4);
  s.taskbarattop = on(5);
  s.stackitems = on(6);
}

void readtransparency(Settings& s, const LineReader& r, const std::string& line) {
  const int32_t p = r.towhole(line, "transparency percent");
  const int64_t a = 255 - roundl(static_cast<long double>(p) * 2.55L);
  s.transparencyalpha = static_cast<uint8_t>(a & 0xFF);
  s.transparency = static_cast<int64_t>(static_cast<uint64_t>(a) << 24);
}

void readtextcolours(Settings& s, const LineReader& r, const std::string& line) {
  const std::string v = gf::fromchar(line, 16);
  s.offtextcolor = r.wholefield(v, 1, "speech-off text colour");
  const std::string b = fieldof(v, 2);
  s.infotextcolor = b.empty() ? 0xFFFFFF : r.towhole(b, "info text colour");
}

// One settings line: S<number>, what it holds (for messages) and how it is stored.
struct SettingRow {
  int s;
  const char* what;
  void (*read)(Settings&, const LineReader&, const std::string&);
};

using L = const std::string&;
using R = const LineReader&;
const SettingRow kSettings[] = {
    {9, "dialogue background flag", [](Settings& s, R r, L l) { s.use_bgimage = r.toboolean(l, "S9"); }},
    {10, "dialogue background image", [](Settings& s, R, L l) { s.bgimage = lowercase(l); }},
    {11, "start scene", [](Settings& s, R, L l) { s.startscene = lowercase(gf::fromchar(l, 15)); }},
    {12, "main script", [](Settings& s, R, L l) { s.mainscriptname = lowercase(l); }},
    {13, "any room", [](Settings& s, R, L l) { s.anyroomname = lowercase(l); }},
    {14, "fade style", [](Settings& s, R r, L l) { s.fadestyle = r.towhole(gf::charsat(l, 16, 1), "fade style"); }},
    {15, "flags", [](Settings& s, R, L l) { readflags(s, l); }},
    {16, "status offset", [](Settings& s, R r, L l) { s.statusoffset = r.towhole(l, "status offset"); }},
    {17, "menu room flag", [](Settings& s, R r, L l) { s.usemenuroom = r.toboolean(l, "menu room flag"); }},
    {18, "menu room", [](Settings& s, R, L l) { s.menuroomname = lowercase(l); }},
    {19, "taskbar size", [](Settings& s, R r, L l) { s.taskbarsize = r.towhole(gf::charsat(l, 14, 3), "taskbar size"); }},
    {20, "taskbar room", [](Settings& s, R, L l) { s.taskbarroomname = lowercase(gf::fromchar(l, 12)); }},
    {21, "taskbar mode", [](Settings& s, R r, L l) { s.taskbarmode = r.towhole(gf::charsat(l, 13, 1), "taskbar mode"); }},
    {22, "cursor mode", [](Settings& s, R, L l) {
       s.taskbarhide = fieldof(l, 2) == "hide";
       s.intelligent = fieldof(l, 3) == "1";
       s.donothing = fieldof(l, 3) == "2";
     }},
    {23, "mouse wheel flag", [](Settings& s, R r, L l) { s.usewheel = r.toboolean(l, "mouse wheel flag"); }},
    {24, "menu fade time", [](Settings& s, R r, L l) { s.menufadetotal = ticksofms(r, l, "menu fade time"); }},
    {25, "dialogue fade time", [](Settings& s, R r, L l) { s.textscenefadetotal = ticksofms(r, l, "dialogue fade time"); }},
    {26, "transparency", [](Settings& s, R r, L l) { readtransparency(s, r, l); }},
    {28, "menu hover colour", [](Settings& s, R r, L l) { s.menuhovercolor = swaprb(r.towhole(gf::fromchar(l, 15), "menu hover colour")); }},
    {29, "menu colour", [](Settings& s, R r, L l) { s.menucolor = swaprb(r.towhole(gf::fromchar(l, 19), "menu colour")); }},
    {30, "menu text colour", [](Settings& s, R r, L l) { s.menutextcolor = r.towhole(gf::fromchar(l, 13), "menu text colour"); }},
    {31, "text colours", [](Settings& s, R r, L l) { readtextcolours(s, r, l); }},
    {32, "row highlight style", [](Settings& s, R r, L l) { s.rowhighlightstyle = r.towhole(l, "row highlight style"); }},
    {33, "row back style", [](Settings& s, R r, L l) { s.rowbackstyle = r.towhole(l, "row back style"); }},
    {34, "row frame colour", [](Settings& s, R r, L l) { s.rowframecolor = swaprb(r.towhole(l, "row frame colour")); }},
    {35, "row fill colour", [](Settings& s, R r, L l) { s.rowfillcolor = swaprb(r.towhole(l, "row fill colour")); }},
    {36, "row hover colour", [](Settings& s, R r, L l) { s.rowhovercolor = swaprb(r.towhole(l, "row hover colour")); }},
    {37, "row text colour", [](Settings& s, R r, L l) { s.rowtextcolor = r.towhole(l, "row text colour"); }},
    {38, "dialogue items flag", [](Settings& s, R r, L l) { s.textsceneitems = r.toboolean(l, "dialogue items flag"); }},
    {39, "duck music flag", [](Settings& s, R r, L l) { s.duckmusic = r.toboolean(l, "duck music flag"); }},
    {40, "verb coin flag", [](Settings& s, R r, L l) { s.coinenabled = r.toboolean(l, "verb coin flag"); }},
    {41, "verb coin right-click flag", [](Settings& s, R r, L l) { s.coinrightclick = r.toboolean(l, "verb coin right-click flag"); }},
    {42, "verb coin room", [](Settings& s, R, L l) { s.coinroomname = l; }},
    {43, "verb coin fade time", [](Settings& s, R r, L l) {
       s.coinfadetime = r.towhole(l, "verb coin fade time");
       if (s.coinfadetime < 10) s.coinfadetime = 40;
     }},
    {44, "verb coin offset y", [](Settings& s, R r, L l) { s.coinoffsety_raw = r.towhole(l, "verb coin offset y"); }},
    {45, "verb coin offset x", [](Settings& s, R r, L l) { s.coinoffsetx_raw = r.towhole(l, "verb coin offset x"); }},
    {46, "link word", [](Settings& s, R, L l) { s.linkword = gf::fromchar(l, 12); }},
    {47, "give word", [](Settings& s, R, L l) { s.giveword = gf::fromchar(l, 12); }},
    {48, "walk word", [](Settings& s, R, L l) { s.walkword = gf::fromchar(l, 12); }},
};
constexpr int kSettingLines = 49;  // S1..S49; S49 is not read

void readfonts(LineReader& r, Game001& g) {
  while (!r.atend() && r.peek().starts_with("GameFont")) {
    if (static_cast<int>(g.fonts.size()) == kMaxGameFonts)
      r.failat(r.lastline() + 1, "more than 99 game fonts");
    g.fonts.push_back(readfontline(r, r.next("a font line")));
  }
}

void readsettings(LineReader& r, Settings& s) {
  const SettingRow* row = std::begin(kSettings);
  for (int n = 1; n <= kSettingLines; ++n) {
    const std::string& line = r.next("settings line S" + std::to_string(n));
    if (row != std::end(kSettings) && row->s == n) (row++)->read(s, r, line);
  }
}

// Reads up to and including the section line; an error when the file ends first.
template <typename F>
void readuntil(LineReader& r, const char* section, F each) {
  for (;;) {
    if (r.atend()) r.failat(r.lastline() + 1, std::string("missing section line '") + section + "'");
    const std::string& line = r.next(section);
    if (line == section) return;
    each(line);
  }
}

GameBoolLine boolline(const std::string& line) {
  GameBoolLine b;
  const size_t n = utf8length(line);
  b.checked = !(n > 0 && line.back() == '0');
  const size_t cut = b.checked ? 2 : 1;
  b.name = lowercase(gf::charsat(line, 1, n > cut ? n - cut : 0));
  return b;
}

void readbools(LineReader& r, Game001& g) {
  readuntil(r, "Commands :", [&](const std::string& line) {
    if (static_cast<int>(g.gamebools.size()) == kMaxGameBools) r.fail("more than 1000 boolean variables");
    g.gamebools.push_back(boolline(line));
  });
}

void readcommands(LineReader& r, Game001& g) {
  readuntil(r, "Mediapool :", [&](const std::string& line) {
    if (static_cast<int>(g.commands.size()) == kMaxCommandPairs) r.fail("more than 20 verb commands");
    CommandPair c{lowercase(line), {}};
    c.text = r.next("the text of verb command '" + line + "'");
    g.commands.push_back(std::move(c));
  });
}

// The extension is the text after the last point of the file name; a name without one (or
// whose last point lies in a folder part) has none.
std::string extensionof(const std::string& file) {
  const size_t dot = file.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = file.substr(dot + 1);
  if (ext.find_first_of("\\/") != std::string::npos) return {};
  return lowercase(ext);
}

void addentry(LineReader& r, std::vector<PoolEntry>& pool, const std::string& name) {
  if (static_cast<int>(pool.size()) == kMaxPoolEntries) r.fail("more than 15000 pool names");
  pool.push_back({name, extensionof(r.next("the file name of pool entry '" + name + "'"))});
}

void readpool(LineReader& r, std::vector<PoolEntry>& pool, const char* upto) {
  readuntil(r, upto, [&](const std::string& name) { addentry(r, pool, name); });
}

void readmedia(LineReader& r, Game001& g) {
  readuntil(r, "Gamepool :", [](const std::string&) {});
  readuntil(r, "Images :", [](const std::string&) {});
  readpool(r, g.imagestore, "Sounds :");
  readpool(r, g.soundstore, "Music :");
  readpool(r, g.musicstore, "Movie :");
  while (!r.atend()) addentry(r, g.moviestore, r.next("a movie name"));
}

}  // namespace

double game001version(const std::string& versionline) {
  const std::string three = gf::charsat(versionline, 1, 3);
  for (const VersionRow& v : kVersions)
    if (three == v.text) return v.number;
  return 0;
}

Game001 parsegame001(const std::vector<std::string>& lines) {
  LineReader r(kFile, lines);
  Game001 g;
  const std::string& version = r.next("the version line");
  g.versiontext = gf::charsat(version, 1, 3);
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
