/*
 * Applies a parsed game.001 to the engine state. applygame001 first clears the console, the names
 * of allocated items and every language, logs the file version, and then copies the parsed data
 * group by group: walk-cell sizes, fonts, dialogue and start settings, taskbar and mouse, menu and
 * row colours, coin and verb words, bools and commands, and media pools. gameheight and gamewidth
 * are only read here, so they must already hold the game's size. The order matters: walkcells must
 * run before taskbarandmouse, which reads walkcell.
 */
#include "gamefiles/apply001.h"

#include <algorithm>

#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

void freshlists(Engine& e) {
  e.konsole.active = false;
  e.konsole.zeile.clear();
  e.konsole.pos = 0;
  e.konsole.scrollpos = 0;
  e.konsole.liste.clear();
  e.konsole.maxpos = 0;
  // Names only: a table entry nobody wrote is empty already and stays unallocated.
  for (long long i = e.items.lo(); i <= e.items.hi(); ++i)
    if (e.items.allocated(i)) e.items[i].name.clear();
  e.lang = RLang{};
  for (RLang& l : e.languages) l = RLang{};
}

void walkcells(Engine& e) {
  // Integer division with a floor of 10: a gameheight of 480 gives 20, and 200 gives 8, raised to
  // 10; walkcelldouble keeps the fraction, so 480 gives 10.0.
  e.walkcell = std::max(e.gameheight / 24, 10);
  e.walkcelldouble = std::max(e.gameheight / 48.0, 5.0);
  e.walkcellsize = e.walkcell;
}

void fonts(Engine& e, const std::vector<GameFontLine>& lines) {
  e.fontcount = static_cast<int32_t>(lines.size());
  // Fonts are 1-based while the parsed lines are 0-based; entries above the new fontcount keep
  // whatever they held.
  for (int n = 1; n <= e.fontcount; ++n) {
    Rfont& f = e.fonts[n];
    f.charset = lines[n - 1].charset;
    f.charsetname = lines[n - 1].charsetname;
    f.fading = lines[n - 1].fading;
    // Every image slot of the font starts at -1, not 0.
    f.images.fill(-1);
  }
}

void dialogueandstart(Engine& e, const Game001Settings& s) {
  e.textmode.use_bgimage = s.use_bgimage;
  e.textmode.bgimage = s.bgimage;
  e.startscene = s.startscene;
  e.mainscriptname = s.mainscriptname;
  e.anyroomname = s.anyroomname;
  e.fadestyle = s.fadestyle;
  e.showtextoption = s.showtextoption;
  e.itemoncursor = s.itemoncursor;
  e.taskbarallowed = e.taskbarshown = s.taskbarallowed;
  e.taskbarenabled = s.taskbarenabled;
  e.antialiasdefault = e.antialias = s.antialias;
  e.taskbarattop = s.taskbarattop;
  e.stackitems = s.stackitems;
  e.statusoffset = s.statusoffset;
  e.usemenuroom = s.usemenuroom;
  e.menuroomname = s.menuroomname;
}

void taskbarandmouse(Engine& e, const Game001Settings& s) {
  e.taskbarsize = s.taskbarsize;
  // At the top the value is measured from twice the game height: gameheight 480 and size 40 give
  // 920; at the bottom it is just the size.
  e.taskbarheight = s.taskbarattop ? 2 * e.gameheight - s.taskbarsize : s.taskbarsize;
  e.taskbarslide = 0;
  e.taskbarslidepos = 0;
  e.taskbarvisible = true;
  e.taskbarroomname = s.taskbarroomname;
  e.taskbarmode = s.taskbarmode;
  // Reads walkcell, which is why walkcells runs first.
  e.taskbarhide = s.taskbarhide ? e.walkcell : 0;
  e.mouserec.intelligent = s.intelligent;
  e.mouserec.donothing = s.donothing;
  e.mouserec.instmouse = 0;
  e.mouserec.wheelisup = 0;
  e.mouserec.wheelisdown = 0;
  e.mouserec.usewheel = s.usewheel;
}

void menusandrows(Engine& e, const Game001Settings& s) {
  e.menufadetotal = s.menufadetotal;
  e.textscenefadetotal = s.textscenefadetotal;
  e.transparencyalpha = s.transparencyalpha;
  e.transparency = s.transparency;
  e.menuhovercolor = s.menuhovercolor;
  e.menucolor = s.menucolor;
  e.menutextcolor = s.menutextcolor;
  e.offtextcolor = s.offtextcolor;
  e.infotextcolor = s.infotextcolor;
  e.rowhighlightstyle = s.rowhighlightstyle;
  e.rowbackstyle = s.rowbackstyle;
  e.rowframecolor = s.rowframecolor;
  e.rowfillcolor = s.rowfillcolor;
  e.rowhovercolor = s.rowhovercolor;
  e.rowtextcolor = s.rowtextcolor;
  e.textsceneitems = s.textsceneitems;
  e.duckmusic = s.duckmusic;
}

void coinandwords(Engine& e, const Game001Settings& s) {
  e.coinenabled = s.coinenabled;
  e.coinrightclick = s.coinrightclick;
  e.coinroomname = s.coinroomname;
  e.coinfadetime = s.coinfadetime;
  // The raw offsets are scaled to the game's size: gameheight 300 and a raw value of 15 give
  // 300/150*15 = 30.
  e.coinoffsety = round32(static_cast<long double>(e.gameheight) / 150 * s.coinoffsety_raw);
  e.coinoffsetx = round32(static_cast<long double>(e.gamewidth) / 200 * s.coinoffsetx_raw);
  e.linkword = e.linkwordorigin = s.linkword;
  e.giveword = e.givewordorigin = s.giveword;
  e.walkword = e.walkwordorigin = s.walkword;
}

void boolsandverbs(Engine& e, const Game001& g) {
  // gamefilebools receives a copy of each bool as written, in file order, and the bools go into
  // gamebools from index 1.
  e.gamefilebools.clear();
  for (size_t k = 0; k < g.gamebools.size(); ++k) {
    RGamebool& b = e.gamebools[static_cast<long long>(k) + 1];
    b.name = g.gamebools[k].name;
    b.checked = g.gamebools[k].checked;
    e.gamefilebools.push_back(b);
  }
  // Only column 3 of rows 1 to 20 is cleared; columns 1 and 2 of rows the file does not fill keep
  // their old values.
  for (int k = 1; k <= 20; ++k) e.commands[k][3].clear();
  for (size_t k = 0; k < g.commands.size(); ++k) {
    auto& row = e.commands[static_cast<long long>(k) + 1];
    row[1] = g.commands[k].name;
    row[2] = row[3] = g.commands[k].text;
  }
}

// Fills slots 1 to n and leaves later slots as they were.
void pool(Rmediaspeicher& to, const std::vector<PoolEntry>& from) {
  for (size_t k = 0; k < from.size(); ++k) {
    to.name[static_cast<long long>(k) + 1] = from[k].name;
    to.endung[static_cast<long long>(k) + 1] = from[k].endung;
  }
}

void pools(Engine& e, const Game001& g) {
  pool(e.imagestore, g.imagestore);
  pool(e.soundstore, g.soundstore);
  pool(e.musicstore, g.musicstore);
  pool(e.moviestore, g.moviestore);
  // The image and sound counters start at 10 and count each name.
  e.imagepoolcount = 10 + static_cast<int32_t>(g.imagestore.size());
  e.soundpoolcount = 10 + static_cast<int32_t>(g.soundstore.size());
  // The music counter, unlike the image and sound counters, has no offset of 10.
  e.musicpoolcount = static_cast<int32_t>(g.musicstore.size());
}

}  // namespace

void applygame001(const Game001& g) {
  Engine& e = state();
  freshlists(e);
  syslog("Game.dat opened.. Fileversion : " + g.versiontext + ".");
  walkcells(e);
  fonts(e, g.fonts);
  dialogueandstart(e, g.settings);
  taskbarandmouse(e, g.settings);
  menusandrows(e, g.settings);
  coinandwords(e, g.settings);
  boolsandverbs(e, g);
  pools(e, g);
}

}  // namespace eng
