#include "gamefiles/newgame.h"

#include <algorithm>

#include "platform/random.h"
#include "platform/registry.h"
#include "platform/video.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/numbers.h"
#include "state/scripttext.h"
#include "state/sequencestop.h"
#include "state/silence.h"
#include "state/sourcedef.h"
#include "state/statenames.h"
#include "state/walkwaits.h"

namespace eng {

namespace {

// Each instance stands on the cell of its position, in the cell size of its room.
void walktargets(Engine& e) {
  for (long long k = 1; k <= e.roomcharcount; ++k) {
    Rroomchar& rc = e.roomchars[k];
    for (long long r = 1; r <= e.roomcount; ++r) {
      if (e.rooms.get(r).name != rc.iswhere) continue;
      e.walkcellsize = e.rooms.get(r).doppelwalkmap ? e.walkcelldouble : e.walkcell;
      break;
    }
    rc.walkto = {static_cast<int32_t>(truncl(rc.position.x / e.walkcellsize)) + 1,
                 static_cast<int32_t>(truncl(rc.position.y / e.walkcellsize)) + 1};
    rc.lastpos = rc.walkto;
  }
}

void mainscript(Engine& e) {
  if (e.mainscriptname.empty()) return;
  if (const long long c = firstnamed(e.cutscenes, e.mainscriptname, &Rcutscene::name)) {
    e.mainscriptindex = static_cast<int32_t>(c);
    scriptbraces(e.mainscriptindex);
  }
}

void menuroom(Engine& e) {
  if (e.usemenuroom && roomindex(e.menuroomname) < 1) e.usemenuroom = false;
}

void variablesandtexts(Engine& e) {
  for (RGroup& g : e.groups) {
    g.name.clear();
    for (std::string& o : g.objs) o.clear();
  }
  for (long long i = 1; i <= 3000; ++i)
    if (e.gameints.allocated(i)) e.gameints[i] = Rgameint{};
  for (long long i = 1; i <= 1000; ++i) {
    // A text line nobody wrote would read as zero; the defaults below are what a free one holds.
    RTextline& t = e.textlines[i];
    t = RTextline{};
    t.pos = {1.0f, 1.0f};
    t.fontnum = 1;
    t.farbe = e.infotextcolor;
    t.sollpos = {1, 1};
  }
}

void instancesandslots(Engine& e) {
  for (long long k = 1; k <= 300; ++k) {
    if (e.roomchars.get(k).instance.empty()) continue;
    Rroomchar& rc = e.roomchars[k];
    rc.charzoom_ist = rc.charzoom_soll = sourcechar(rc).charzoom;
  }
  for (long long i = 1; i <= 15000; ++i)
    if (e.images.allocated(i)) e.images[i].name.clear();
  for (int i = 2; i <= 11; ++i) e.soundnames[i].clear();
  for (int j = 1; j <= 5; ++j) {
    e.inventorylists[j].clear();
    e.inventorycounts[j].Clear();
  }
}

void startcutscene(Engine& e) {
  e.playername = kNobody;
  beginstartscene(e);
}

void effects(Engine& e) {
  Reffects& f = e.effects;
  f.fogon = f.negativon = f.noiseon = f.colornoiseon = f.scanlineson = f.monitoron = false;
  f.super8on = f.slowmotionon = f.flipon = f.mirroron = f.bluron = f.bloomon = false;
  f.heaton = f.underwateron = f.motionbluron = f.motionblurdue = f.druggedon = false;
  f.blackroom = f.zoomon = false;
  f.noiseframe = f.colornoiseframe = f.monitorroll = f.heatfill = 0;
  // The shimmer bands: one a screen row of this game, however tall.
  f.heatrows.assign(size_t(std::max(e.gameheight, 0)) + 1, 0);
  f.monitorflicker = 1;
  beginfilm(e);
  f.slowmotionspeed = 50.0;
  for (int i = 1; i <= 4; ++i) f.druggedist[i] = {0, 0};
  f.druggedrest = true;
  f.zoomist = 100;
}

void boltsandparticles(Engine& e) {
  for (Rlightning& b : e.lightnings) {
    b.boltactive = false;
    b.boltstart = {10.0f, 10.0f};
    b.boltend = {200.0f, 200.0f};
    b.boltcolor = 0xFFFFFF;
    b.boltpoints = 5;
    b.boltspread = 20;
    b.boltpath.fill({1.0f, 1.0f});
    b.boltrenewal = 2;
    b.boltcountdown = 1;
  }
  e.particlesettings.emitting = false;
  e.particlesettings.particlespeed = -1;
  e.particlesettings.particlelayer = 1;
}

// What a save holds of the scripts, at its start: no function, no dialogue and no timer. And
// what a load must leave standing, since the load itself runs through it, at the start of the
// program's one new game: the keys held (a key down at a load comes up after it), the room fade,
// and the action and enter/exit queues with their readers (a minicut reads on from the action
// queue, the exit block of the room left runs from the other).
void scriptstate(Engine& e) {
  for (Rfunction& f : e.scriptfunctions) {
    f.scriptname.clear();
    f.scriptpart.clear();
  }
  for (Rkeyslot& k : e.keytable) k = {0, 0, -1};
  e.textmode.intextscene = false;
  for (long long c = 1; c <= 5000; ++c) {
    if (e.cutscenes.get(c).name.empty()) continue;
    for (auto& level : e.textmode.rows[c]) level.fill(255);
  }
  e.fadestate = kFadeEmpty;
  e.fadeinstarting = false;
  e.actionqueue.clear();
  e.enterexitqueue.clear();
  for (int32_t slot : {kActionReader, kEnterExitReader}) {
    e.cursorlines[slot] = 0;
    e.cursorcolumns[slot] = 1;
  }
  e.timercounts.fill(0);
  for (std::string& t : e.timercommands) t.clear();
  e.loadedcharnames.clear();
  e.loadedcharinfo.clear();
  e.loadedcharflags.clear();
}

// ---- What a save game does not hold ----------------------------------------------------------

// The mouse, its pointer and the menu on. The open console holds the mouse off for itself and
// gives it back when it closes, so it keeps it while it is open.
void mouseandmenu(Engine& e) {
  e.menuenabled = true;
  if (e.konsole.active) return;
  e.inputblocked = false;
  e.mousevisible = true;
}

// No item in hand and no verb of the game before: the first cursor, walking, nothing said.
void verbcursor(Engine& e) {
  e.currentverb.clear();
  e.lastverb.clear();
  e.linkitem.clear();
  e.givelinkitem.clear();
  e.linkitemlabel.clear();
  e.actiontext.clear();
  e.cursoritem = 0;
  e.currentitem = 0;
  e.verbpending = false;
  e.verbreset = false;
  e.mouserec.currentbefehl = 1;
  e.mouserec.instmouse = 0;
}

// The screen still: no shake, no slide, no white flash, the room's effect shapes drawn, the
// zoom's easing a new game's.
void screenstill(Engine& e) {
  e.jiggleticks = 0;
  e.jigglestrength = 10;
  e.shakex = e.shakey = 0;
  e.slideoffset = {0, 0};
  e.slidevector = {0, 0};
  Reffects& f = e.effects;
  f.whiteflashon = false;
  f.whiteflashin = f.whiteflashout = 0;
  f.whiteflashalpha = f.whiteflashstep = 0;
  e.fxshapesenabled = true;
  // How the zoom eases is not saved: it jumps, in steps of 2 when it fades, as in a new game.
  // A load lets a zoom saved short of its target fade on (saveapply.cpp).
  f.zoomfade = false;
  f.zoomslow = false;
}

// A video or a frame animation of the game before would play on over the new one until it
// ended, and its movie wait hold the new one.
void novideo(Engine& e) {
  if (e.videoticks > 0)
    if (plat::VideoPlayer* player = plat::services().video) player->stop();
  e.videoticks = 0;
  stopframesequence();
  // A movie wait holds the whole game until its time has passed: the game before's held it.
  e.moviewaitflag = false;
}

// The skip of the running cutscene ends, and with it the music and room it kept for its end: the
// game the load brings back starts neither. The cutscene itself reads on (its name, its place,
// whether it waited for speech, a minicut, its mouse): a script that loads the game goes on
// after its own load, in the game loaded. A new game starts its start scene afresh anyway.
void noskip(Engine& e) {
  Rcutmode& m = e.cutmode;
  m.jumpover = false;
  m.lastmusic.clear();
  m.lastroom.clear();
}

// The dialogue as no dialogue has run: no ending waiting for its fade, no fade, no rows listed,
// its box laid out afresh. An ending left waiting would outlive the load, whose game has no
// dialogue fading to end it, and keep every later dialogue from listing its rows. A dialogue the
// save holds is brought back by the file (saveapply.cpp starts its fade-in).
void nodialogue(Engine& e) {
  e.textsceneending = false;
  e.textscenefadein = false;
  e.textscenefadepos = 0;
  e.rowclickdelay = 0;
  for (std::string& row : e.rowtexts) row.clear();
  Rtextmode& t = e.textmode;
  t.notalk = false;
  t.zwischen.clear();
  t.rowcount = 0;
  t.mouseover = 0;
  // The box is laid out by each textscene, relative to the box before: a new game's, not the one
  // of the game played before the load.
  t.x = t.y = t.width = t.itemsize = 0;
}

// Nobody speaking and no sound effect playing: what was said or heard in the game before ends
// with it, and the next line is voiced on the speech channel a new game's first line takes.
// Music and the loop sounds play on.
void silence(Engine& e) {
  silenceall();
  e.speechslot = 3;
}

// No script waits and none stands half-way, as in a new engine: the main script reads from its
// top, every function slot is as `function` starts one (no wait, no loop2 style, no switch, its
// reader at the top), the room's two loops are gone until the next room's fade-in queues them
// (a room shown when the load comes has faded out first: a loop runs only while a room is shown)
// and no character is waited for. The cutscene's own wait (`actionwait`) ends too; the cutscene
// reads on. Left standing, since the load runs inside them: the action and enter/exit queues
// with their readers (a minicut reads on, the exit block of the room left runs); the running
// flags, `currentline`, `currentfunction` and `selfchar`, which belong to the command that loads
// (a load read at once runs inside a command of some source, whose loop clears them after it);
// the queued command and the room fade the load goes through.
void scriptwaits(Engine& e) {
  e.actionwait = 0;
  e.mainwait = 0;
  e.maincursor = {0, 1};
  e.loop1wait = 0;
  e.loop2wait = 0;
  e.loop1queue.clear();
  e.loop2queue.clear();
  // Set by the loader, and by every read of the second loop: nothing clears it.
  e.loop2restart = true;
  for (Rfunction& f : e.scriptfunctions) {
    f.warten = 0;
    f.loop2style = false;
    f.switch_ = false;
  }
  for (int32_t slot = 1; slot <= 106; ++slot) {
    if (slot == kActionReader || slot == kEnterExitReader) continue;
    e.cursorlines[slot] = 0;
    e.cursorcolumns[slot] = 1;
  }
  forgetallwalkwaits();
}

// No click of the game before left to do: no action waiting for the player to arrive, no double
// click counting or running, nothing on the status line.
void noclickaction(Engine& e) {
  e.pendingaction.clear();
  e.pendingwalkto = {-1, -1};
  e.doubleclickrun = false;
  e.doubleclickcount = 0;
  e.statustext.clear();
}

// Every character stands where the file puts it, as the loader left it: no step under way (the
// rest of a step would be drawn and walked from the old game's place), no turn, no path planned
// (the load sets the walk target, and a new path is planned for it), no animation of the game
// before to return to, each animation from its first frame, its idle animation not yet due.
void characterstill(Engine& e) {
  for (long long k = 1; k <= 300; ++k) {
    if (e.roomchars.get(k).instance.empty()) continue;
    Rroomchar& rc = e.roomchars[k];
    rc.walkpixel = {0, 0};
    rc.walkrest = {0, 0};
    rc.nextstep = {0, 0};
    rc.stepcount = 0;
    rc.turndelay = 0;
    rc.aktionbackup = 0;
    rc.anistep.fill(1);
    rc.anipos.fill(1);
    rc.boredcount1 = 1000;
    rc.boredcount2 = 1;
  }
  for (Rplanwatch& w : e.planwatch) w = Rplanwatch{};
}

// Every room object and item shows its animation from its first frame, its frame scripts due
// again, as the loader leaves them: the file sets their states, not where their animations stand,
// and the frame the game before had reached would be drawn on.
void objectsstill(Engine& e) {
  for (long long r = 1; r <= e.roomcount && e.rooms.has(r); ++r) {
    Rroom& room = e.rooms[r];
    for (long long o = 1; o <= room.maxobj && room.objekt.has(o); ++o) {
      if (room.objekt.get(o).instance.empty()) continue;
      Rroomobj& ro = room.objekt[o];
      ro.ani_step.fill(1);
      ro.ani_pos.fill(1);
      ro.doscriptline = true;
    }
  }
  for (long long i = 1; i <= e.itemcount && e.items.has(i); ++i) {
    RItem& it = e.items[i];
    it.ani_step.fill(1);
    it.ani_pos.fill(1);
    it.doscriptline = true;
  }
}

// No room change of the game before gives its transition back: a room asked with a transition
// of its own keeps the style before it to be put back once that room has faded in, which would
// replace the style the file brings.
void noroomtransition(Engine& e) { e.nextfadestyle = -1; }

// No particle flying, and the next one taken from the first slot, no burst due.
void noparticles(Engine& e) {
  for (Rparticle& p : e.particles) p.pactive = false;
  e.particleindex = 1;
  e.particleburst = 0;
}

// The verb coin closed: it was opened on a thing of the game before. It closes at once, as a new
// game has it, without the fade and the exit block of its room.
void nocoin(Engine& e) {
  e.coinopen = false;
  e.coinroomshown = false;
  e.coinfadein = false;
  e.coinfadepos = 0;
  e.coinpos = {0, 0};
  e.cointarget.clear();
}

// A text line the file shows fades in from nothing, as a free line of a new game does, and one it
// hides is gone: a fade of the game before does not go on.
void textfades(Engine& e) {
  for (long long k : e.textlines.inuse()) {
    RTextline& t = e.textlines[k];
    t.fadetime = 0;
    t.fadebyte = 0;
  }
}

// An open text entry ends with the game it was opened in: while it is open the cutscenes wait,
// the start scene of a restart among them, and its variable is the old game's. It ends as Enter
// ends it, its variable left to the file.
void noentry(Engine& e) { e.entertext.active = false; }

// Every character on its own feet, its zoom following the room again.
void characterfree(Engine& e) {
  for (long long k = 1; k <= 300; ++k) {
    if (e.roomchars.get(k).instance.empty()) continue;
    Rroomchar& rc = e.roomchars[k];
    rc.islinked = false;
    rc.linkedto.clear();
    rc.stopzoom = false;
  }
}

// Each live setting beside its copy kept with the restart point: the one list of the author's
// settings, walked both ways.
template <typename Each>
void authorsettings(Engine& e, Each each) {
  Rauthorsettings& kept = e.authorsettings;
  each(e.scrollspeed, kept.scrollspeed);
  each(e.camerafollow, kept.camerafollow);
  each(e.fadespeed, kept.fadespeed);
  each(e.speechvolume, kept.speechvolume);
  each(e.infotextcolor, kept.infotextcolor);
  each(e.textsceneitems, kept.textsceneitems);
  each(e.transparency, kept.transparency);
  each(e.transparencyalpha, kept.transparencyalpha);
  each(e.particlesettings.particlelayer, kept.particlelayer);
}

}  // namespace

// The one list of what a save game does not hold. A field added to the state that no save holds
// gets its new game's value here (or in a helper above), and nowhere else: a new game, a load
// and a restart (a load of the restart point) all pass through it.
void setunsaveddefaults() {
  Engine& e = state();
  mouseandmenu(e);
  verbcursor(e);
  screenstill(e);
  novideo(e);
  noskip(e);
  characterfree(e);
  characterstill(e);
  objectsstill(e);
  noroomtransition(e);
  nodialogue(e);
  silence(e);
  scriptwaits(e);
  noclickaction(e);
  noparticles(e);
  nocoin(e);
  textfades(e);
  noentry(e);
  // The slots of the number variables used last, kept to find them quickly, point into the
  // variables of the game played before.
  for (Rrecentnum& r : e.recentnums) r.name = std::string(25, '-');
  for (int j = 1; j <= 5; ++j) e.inventoryscroll[j] = 1;
}

void beginstartscene(Engine& e) {
  e.cuthidemouse = true;
  Rcutmode& m = e.cutmode;
  m.incutscene = true;
  m.fakecut = false;
  // As every cutscene starts: it waits until nobody speaks before its first line.
  m.notalk = false;
  m.jumpover = false;
  m.lastmusic.clear();
  m.lastroom.clear();
  m.name_of_scene = e.startscene;
  m.position = {0, 1};
}

void keepauthorsettings() {
  authorsettings(state(), [](const auto& live, auto& kept) { kept = live; });
}

void restoreauthorsettings() {
  authorsettings(state(), [](auto& live, const auto& kept) { live = kept; });
}

void beginfilm(Engine& e) {
  Reffects& f = e.effects;
  plat::RandomSource* random = plat::services().random;
  for (int i = 1; i <= 3; ++i) {
    f.super8scratchx[i] = random && e.gamewidth > 0 ? random->below(e.gamewidth) : 0;
    f.super8scratchspeed[i] = 0;
  }
  f.super8light = 1;
  f.super8lightup = true;
  f.super8dustwait = 5;
}

// A new game: what a save holds, at its start (the restart point is written from it, so a
// restart brings it back through the load), and what the loader works out once from the game
// files (walk cells, main script, menu room). What no save holds is in setunsaveddefaults; the
// few such things set here are those a load must leave as they stand: the queues and the room
// fade the load itself runs through, the keys held, the character pictures loaded.
void setnewgamedefaults() {
  Engine& e = state();
  e.lasttime = 0;
  e.mousepos = {0, 0};
  e.degtorad = 0.017453292519943295;
  e.queuedcountdown = 0;
  e.ifnumwarned.clear();
  setunsaveddefaults();
  walktargets(e);
  mainscript(e);
  menuroom(e);
  variablesandtexts(e);
  instancesandslots(e);
  startcutscene(e);
  effects(e);
  boltsandparticles(e);
  scriptstate(e);
}

}  // namespace eng
