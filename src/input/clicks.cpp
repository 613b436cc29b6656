#include "input/clicks.h"

#include "input/things.h"
#include "input/verbslots.h"
#include "scripting/blocks.h"
#include "scripting/dispatch.h"
#include "scripting/hoververb.h"
#include "scripting/lookup.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/silence.h"
#include "state/walkmap.h"
#include "world/walkorder.h"

namespace eng {

namespace {

// How long after a click on a thing a second one counts as a double click, in
// ticks.
constexpr int32_t kDoubleclickticks = 15;
// A press lets a dialogue row be chosen again only after this many ticks.
constexpr int32_t kRowclickdelay = 25;

bool incut() { return state().cutmode.incutscene; }

bool hasplayer() { return state().playername != kNobody; }

// A dialogue has shown its choice and waits for its answer to be read.
bool answering() {
  const Engine& s = state();
  return s.textmode.intextscene && s.textmode.phase == 3 && s.rowclickdelay == 0;
}

// The game's right button opens the verb coin instead of cycling the verbs.
bool coinbyrightclick() { return state().coinenabled && state().coinrightclick; }

// A press in a cutscene or on a dialogue's answer hurries everything on.
void skip() {
  Engine& s = state();
  // A wait for a walk (-1) stays: the walk goes on, and the walker ends it.
  if (s.menuhover != "new" && s.actionwait != -1) s.actionwait = 0;
  silenceall();
  for (int32_t r = 1; r <= s.roomcount && s.rooms.has(r); ++r) {
    if (s.rooms.get(r).name.empty()) continue;
    const Rroom& room = s.rooms.get(r);
    const int32_t last = room.maxobj < 200 ? room.maxobj : 200;
    for (int32_t n = 1; n <= last; ++n) {
      const Rroomobj& o = room.objekt.get(n);
      if (o.instance.empty()) continue;
      Rroomobj& w = s.rooms[r].objekt[n];
      w.position = {float(o.sollpos.X), float(o.sollpos.Y)};
    }
  }
}

void choosedialoguerow() {
  Engine& s = state();
  Rtextmode& t = s.textmode;
  if (!t.intextscene || t.phase != 2 || t.mouseover == -1) return;
  s.textscenefadein = false;
  if (s.rowtexts.has(t.mouseover) && !s.rowtexts.get(t.mouseover).empty())
    geteventblock(t.zwischen, s.rowtexts.get(t.mouseover).substr(0, 1), false, "row");
  s.rowclickdelay = kRowclickdelay;
  t.phase = 3;
}

void cycleverbs(const std::string& button) {
  const Engine& s = state();
  if (button != "mbright" || s.mouserec.rightclick != 1 || incut() || coinbyrightclick()) return;
  chooseslot(s.mouserec.intelligent ? 2 : nextslot(s.mouserec.currentbefehl));
}

// Stores the thing's block for the event; a character answering holds the
// second loop until its action is done. True when something was stored.
bool storeevent(const std::string& event) {
  Engine& s = state();
  s.pendingaction.clear();
  sendevent(s.hovername, event, true);
  const bool stored = !s.pendingaction.empty();
  if (stored && thingkind(s.hovername) == "chr") s.doubleclickrun = true;
  return stored;
}

// True when the press is a double click the thing answers.
bool doubleclick() {
  Engine& s = state();
  if (s.doubleclickcount <= 0 || incut() || !verbkind(s.hovername) || s.infotext.empty())
    return false;
  if (storeevent("doubleclick")) return true;
  s.doubleclickcount = 0;
  return false;
}

// The cell size of room r's walk map: the double map's finer cells where it has
// one.
double cellsize(const Rroom& r) {
  const Engine& s = state();
  return r.doppelwalkmap ? s.walkcelldouble : double(s.walkcell);
}

void stopplayer() {
  Engine& s = state();
  const int32_t p = roomcharindex(s.playername);
  if (p < 0) return;
  const Rroomchar& c = s.roomchars.get(p);
  if (int32_t r = roomnamed(c.iswhere); r > 0) s.walkcellsize = cellsize(s.rooms.get(r));
  const double w = s.walkcellsize;
  // Without a cell size there is no cell to stand on.
  if (!(w > 0)) return;
  stopwalk(p, {int32_t(truncl(c.position.x / w)) + 1, int32_t(truncl(c.position.y / w)) + 1});
}

// A click on free floor drops the item in hand and, unless the right button
// cycles the verbs, goes back to walking; a verb that links an item goes back
// to the slot's own.
void floorverbreset() {
  Engine& s = state();
  const Rmouse& m = s.mouserec;
  s.linkitem.clear();
  s.actiontext.clear();
  if (m.rightclick != 1 || m.intelligent) {
    s.currentverb.clear();
    s.mouserec.currentbefehl = 1;
  } else if (s.currentverb == "link" || s.currentverb == "givelink") {
    s.currentverb = slotverb(m.currentbefehl);
  }
}

void walktofloor() {
  Engine& s = state();
  const point cell = floorcell(s.mousepos);
  if (cell.X == 0) return;
  for (int32_t i = 1; i <= s.roomchars.hi(); ++i) {
    const Rroomchar& c = s.roomchars.get(i);
    if (c.instance == s.playername && c.moveable && !c.islinked) startwalk(i, cell);
  }
}

// The button events go to things only: a dialogue row shown as an item is chosen by the
// press, and its item hears nothing of it.
bool buttonthing(std::string_view name) { return thingkind(name) != "tsi"; }

void rightclickthing() {
  Engine& s = state();
  if (!coinbyrightclick()) {
    if (!s.mouserec.donothing) s.currentverb = s.commands.get(1).get(1);
    if (buttonthing(s.hovername)) sendevent(s.hovername, "rightclick", false);
    s.verbpending = true;
  } else if (!s.coinopen) {
    s.cointarget = s.hovername;
    s.pendingaction = "popupcoin()";
  }
}

void clickthing() {
  Engine& s = state();
  if (buttonthing(s.hovername)) sendevent(s.hovername, "click", false);
  if (thingkind(s.hovername) == "ite") s.currentitem = thingnumber(s.hovername);
  s.pressedname = s.hovername;
  s.pressedroom = s.currentroom;
  s.pressedsubroom = s.subroomindex;
  s.pressedcoinroom = s.coinroomindex;
}

void useverb() {
  Engine& s = state();
  if (s.verbpending || s.currentverb.empty() || incut() || !verbkind(s.hovername) ||
      s.infotext.empty())
    return;
  if (!storeevent(s.currentverb) && hasplayer()) storecantblock();
}

}  // namespace

point floorcell(point game) {
  const Engine& s = state();
  if (!s.rooms.has(s.currentroom)) return {};
  const Rroom& room = s.rooms.get(s.currentroom);
  const double w = cellsize(room);
  if (!(w > 0)) return {};
  const double px = s.effects.mirroron ? s.gamewidth - game.X : game.X;
  const double py = s.effects.flipon ? s.gameheight - game.Y : game.Y;
  auto cellof = [w](double at, int32_t cells) {
    // The mouse over a letterbox bar lies outside the game: the nearest cell of
    // the map.
    const int64_t c = truncl(at / w) + 1;
    return int32_t(c < 1 ? 1 : c > cells ? cells : c);
  };
  return {cellof(px + room.position.X, Walkmap::kWidth),
          cellof(py + room.position.Y, Walkmap::kHeight)};
}

void clickdown(const std::string& button) {
  Engine& s = state();
  const bool left = button == "mbleft", right = button == "mbright";
  if (incut() || answering()) skip();
  choosedialoguerow();
  cycleverbs(button);
  const bool handled = doubleclick();
  if (hasplayer() && !handled && !incut() && !answering()) stopplayer();
  const bool floor = s.hovername == "walk";
  if (right && floor) floorverbreset();
  if (left && floor && hasplayer() && !incut() && !handled) {
    floorverbreset();
    s.walkcellsize = s.rooms.has(s.currentroom) ? cellsize(s.rooms.get(s.currentroom)) : 0;
    walktofloor();
  }
  const bool clicks = (!incut() && !s.cutmode.fakecut && !handled && left) ||
                      (right && s.mouserec.rightclick != 1) || s.coinenabled;
  if (clicks) {
    s.pendingaction.clear();
    s.clickedthing = s.hovername;
    if (right && !floor) rightclickthing();
    if (!incut()) clickthing();
    useverb();
  }
  if (right || !s.currentverb.empty() || handled)
    s.doubleclickcount = 0;
  else if (s.doubleclickcount == 0)
    s.doubleclickcount = kDoubleclickticks;
  if (s.coinroomshown && s.hovername.empty()) docommand("coinreturn()");
}

void clickup() {
  Engine& s = state();
  if (!s.pressedname.empty() && !incut() && buttonthing(s.pressedname)) {
    const std::string_view kind = thingkind(s.pressedname);
    if (const stringlist* script =
            thingscript(s.pressedname, s.pressedroom, s.pressedsubroom, s.pressedcoinroom))
      geteventblock(*script, "release", false, "on");
    if (kind == "ite") s.currentitem = thingnumber(s.pressedname);
  }
  s.pressedname.clear();
}

}  // namespace eng
