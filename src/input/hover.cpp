#include "input/hover.h"

#include <string>

#include "input/hittests.h"
#include "input/menu.h"
#include "input/things.h"
#include "scripting/blocks.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/statenames.h"

namespace eng {

namespace {

constexpr int32_t kDepthrows = 48;

std::string named(const char* kind, int32_t n) { return kind + inttostr(n); }

bool dialogueshown() { return state().textmode.intextscene; }

// The taskbar's picture counts for the room tests only when the taskbar room
// has one.
bool barhasimage() {
  const Engine& s = state();
  return s.rooms.has(s.taskbarroomindex) && !s.rooms.get(s.taskbarroomindex).mainimage.empty();
}

// The pointer lies outside the taskbar's band. A bar at the top is
// `taskbarsize` pixels high (its `taskbarheight` is twice the game's height
// less that), and the band ends as far above its lower edge as a bottom bar's
// begins below its upper one.
bool outsidebar(int32_t y, bool roomtest) {
  const Engine& s = state();
  if (!s.taskbarenabled) return true;
  const bool image = !roomtest || barhasimage();
  const int32_t bh = image ? s.taskbarheight : 0, bs = image ? s.taskbarslide : 0;
  if (s.taskbarattop) return y > (image ? s.taskbarsize : 0) - bs;
  return y < s.gameheight - bh + bs;
}

void slidetaskbar(int32_t y) {
  Engine& s = state();
  if (!s.taskbarenabled) return;
  const int32_t h = s.gameheight;
  if (s.taskbarattop) {
    if (s.taskbarvisible && (y > h / 15 + s.taskbarsize || s.subroomshown))
      s.taskbarvisible = false;
    else if (!s.taskbarvisible && !s.subroomshown && y < 13)
      s.taskbarvisible = true;
  } else {
    if (s.taskbarvisible && (y < h - s.taskbarheight - h / 15 || s.subroomshown))
      s.taskbarvisible = false;
    else if (!s.taskbarvisible && !s.subroomshown && y > h - 13)
      s.taskbarvisible = true;
  }
}

// The objects of a room that the test finds under (x, y), in slot order, the
// last one winning.
template <typename Test, typename Filter>
void roomobjects(int32_t room, const char* kind, int32_t x, int32_t y, Test test, Filter pick) {
  Engine& s = state();
  if (!s.rooms.has(room)) return;
  const Rroom& r = s.rooms.get(room);
  const int32_t last = r.maxobj < 200 ? r.maxobj : 200;
  for (int32_t n = 1; n <= last; ++n) {
    const Rroomobj& o = r.objekt.get(n);
    if (pick(o) && hoverable(o) && test(o, x, y)) s.hovername = named(kind, n);
  }
}

auto viewstyle(int32_t style) {
  return [style](const Rroomobj& o) { return o.viewstyle == style; };
}

void roomcharsinrow(int32_t row, int32_t x, int32_t y) {
  Engine& s = state();
  if (!s.rooms.has(s.currentroom)) return;
  const Rroom& room = s.rooms.get(s.currentroom);
  for (int32_t i = 1; i <= kRoomcharPassCap; ++i) {
    const Rroomchar& c = s.roomchars.get(i);
    if (c.instance.empty() || c.iswhere != room.name || c.instance == s.playername) continue;
    if (chardepthrow(c) != row) continue;
    s.testchar = &s.roomchars[i];
    if (charholds(c, double(room.position.X) + x, double(room.position.Y) + y))
      s.hovername = named("chr", i);
  }
}

// The current room, its depth rows and then the "any" room. The picture's flip
// and mirror move the room's things, not the overlays.
void currentroomtests(int32_t x, int32_t y) {
  Engine& s = state();
  const int32_t fx = s.effects.mirroron ? s.gamewidth - x : x;
  const int32_t fy = s.effects.flipon ? s.gameheight - y : y;
  roomobjects(s.currentroom, "obj", fx, fy, mouseonobj, viewstyle(0));
  for (int32_t r = 1; r <= kDepthrows; ++r) {
    roomobjects(s.currentroom, "obj", fx, fy, mouseonobj,
                [r](const Rroomobj& o) { return o.viewstyle == 1 && o.viewpoint == r; });
    roomcharsinrow(r, fx, fy);
  }
  roomobjects(s.currentroom, "obj", fx, fy, mouseonobj, viewstyle(2));
  if (!s.anyroomname.empty() && s.anyroomindex > 0)
    roomobjects(s.anyroomindex, "any", x, y, mouseonany, viewstyle(2));
}

auto anyobject = [](const Rroomobj&) { return true; };

void griditemtest(int32_t room, Gridplace place, int32_t x, int32_t y) {
  if (int32_t item = griditem(room, place, x, y)) state().hovername = named("ite", item);
}

void overlaytests(int32_t x, int32_t y) {
  Engine& s = state();
  const bool sub = s.subroomshown, coin = s.coinroomshown;
  if (s.fadestate != kFadeEmpty && !s.cutmode.incutscene && s.taskbarenabled && !sub &&
      !dialogueshown()) {
    roomobjects(s.taskbarroomindex, "bed", x, y, mouseonbed, anyobject);
    griditemtest(s.taskbarroomindex, Gridplace::taskbar, x, y);
  }
  if (sub) {
    roomobjects(s.subroomindex, "sub", x, y, mouseonsub, anyobject);
    griditemtest(s.subroomindex, Gridplace::subroom, x, y);
  }
  if (coin) {
    roomobjects(s.coinroomindex, "coi", x, y, mouseoncoin, anyobject);
    griditemtest(s.coinroomindex, Gridplace::coin, x, y);
  }
}

// Steps over the room, the overlays and the floor; the last thing found wins.
void findthing(int32_t x, int32_t y) {
  Engine& s = state();
  slidetaskbar(y);
  s.hovername.clear();
  const bool overlaid = s.subroomshown || s.coinroomshown || dialogueshown();
  if (outsidebar(y, true) && !overlaid) currentroomtests(x, y);
  overlaytests(x, y);
  const int32_t fy = s.effects.flipon ? s.gameheight - y : y;
  if (outsidebar(fy, false) && !overlaid && s.hovername.empty()) s.hovername = "walk";
}

void dialoguehover(point game) {
  Engine& s = state();
  Rtextmode& t = s.textmode;
  t.mouseover = dialoguerow(game.X, game.Y);
  if (!s.textsceneitems || t.mouseover < 1 || !s.rowtexts.has(t.mouseover)) return;
  const std::string& row = s.rowtexts.get(t.mouseover);
  if (row.empty()) return;
  // The row's text begins with its number.
  const std::string name = row.substr(1);
  for (int32_t n = 1; n <= s.items.hi(); ++n) {
    if (s.items.get(n).name == name) {
      s.hovername = named("tsi", n);
      return;
    }
  }
}

// Objects whose state an instobj changed for the hover go back to what they
// showed before.
void restoreinstobjects() {
  Engine& s = state();
  for (int32_t r = 1; r <= s.roomcount && s.rooms.has(r); ++r) {
    if (s.rooms.get(r).name.empty()) continue;
    const Rroom& room = s.rooms.get(r);
    const int32_t last = room.maxobj < 200 ? room.maxobj : 200;
    for (int32_t n = 1; n <= last; ++n) {
      if (room.objekt.get(n).inst_zustand == -1) continue;
      Rroomobj& o = s.rooms[r].objekt[n];
      o.zustand = o.inst_zustand;
      for (int32_t k = 1; k <= 10; ++k) {
        o.zustand_speicher[k] = 255;
        o.ani_step[k] = 1;
        o.ani_pos[k] = 1;
      }
      o.inst_zustand = -1;
    }
  }
}

void hoverevents() {
  Engine& s = state();
  if (!s.mouseovername.empty() && s.mouseovername != s.hovername) {
    if (const stringlist* script =
            thingscript(s.mouseovername, s.hoverroom, s.subroomindex, s.coinroomindex))
      geteventblock(*script, "mouseout", false, "on");
    s.mouseovername.clear();
  }
  if (s.hovername == s.lasthovername) return;
  s.infotext.clear();
  restoreinstobjects();
  Rmouse& m = s.mouserec;
  m.instmouse = 0;
  // Leaving a thing, a cursor that chose its verb for the thing falls back to
  // walking.
  if (((m.intelligent && m.rightclick == 1) || m.donothing) && m.currentbefehl > 1 &&
      s.currentverb != "link" && s.currentverb != "givelink") {
    s.currentverb.clear();
    s.verbreset = true;
  }
  if (!s.cutmode.incutscene) {
    sendevent(s.hovername, "mouse", false);
    s.mouseovername = s.hovername;
    s.hoverroom = s.currentroom;
  }
  s.lasthovername = s.hovername;
}

}  // namespace

void hovertest(point game) {
  Engine& s = state();
  if (s.menuopen) {
    menuhover(game);
    if (!s.menuconfirm) return;
  }
  if (!s.inputblocked && (!s.entertext.active || s.menuroomopen)) findthing(game.X, game.Y);
  if (dialogueshown()) dialoguehover(game);
  hoverevents();
}

}  // namespace eng
