// Walking commands set a target, a facing or a place; the character loop of the
// tick walks, turns and stands the character, and releases the source that
// waits for it.
#include "scripting/walkcommands.h"

#include "scripting/dispatch.h"
#include "scripting/lookup.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/substitute.h"
#include "world/walkorder.h"

namespace eng::cmd {

namespace {

bool canwalk(int32_t i) {
  const Rroomchar& c = state().roomchars.get(i);
  return c.moveable && !c.islinked;
}

// A character standing in a room the game does not have can take no step: a
// walk target given to it would never be reached and the source waiting for it
// would wait for ever. Such a walk is refused with one console line.
bool inknownroom(const Cmd& c, int32_t i) {
  const Rroomchar& rc = state().roomchars.get(i);
  if (roomnamed(rc.iswhere) != -1) return true;
  syslog(std::string(c.name) + ": " + rc.instance + " stands in no room ('" + rc.iswhere +
         "'); it does not walk");
  return false;
}

// The source that runs the walk waits for walker i to stand: a cutscene or a
// dialogue (not run from a loop, the main script or a function) holds the
// action queue with it, a function its own slot, a loop or the main script
// itself. A walk wait is always -1, which only the walker's standing still
// ends.
void holdforwalk(int32_t i) {
  Engine& s = state();
  Rroomchar& c = s.roomchars[i];
  const bool bysource = s.runningfunction || s.runningloop1 || s.runningloop2 || s.runningmain;
  if ((s.cutmode.incutscene && !bysource) || s.textmode.intextscene) {
    s.actionwait = -1;
    c.dowait = true;
  }
  if (s.runningfunction) {
    s.scriptfunctions[s.currentfunction].warten = -1;
    c.dowait5[s.currentfunction] = true;
    return;
  }
  if (s.runningloop1) {
    s.loop1wait = -1;
    c.dowait2 = true;
  }
  if (s.runningloop2) {
    s.loop2wait = -1;
    c.dowait3 = true;
  }
  if (s.runningmain) {
    s.mainwait = -1;
    c.dowait4 = true;
  }
}

}  // namespace

void walkto(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  if (i < 0 || !canwalk(i) || !inknownroom(c, i)) return;
  const point at = standingcell(i);
  const point to{numberarg(c.field(2), at.X), numberarg(c.field(3), at.Y)};
  sendwalk(i, to, c.name == "runto");
  // A single digit 1..4 is the facing to take on arrival.
  const std::string facing = substitutevars(c.field(4), false);
  if (facing.size() == 1 && facing[0] >= '1' && facing[0] <= '4')
    state().roomchars[i].lookto = facing[0] - '0';
  if (c.field(4) != "dontwait" && c.field(5) != "dontwait") holdforwalk(i);
}

void stepto(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  if (i < 0 || !canwalk(i)) return;
  const std::string way = lowercase(c.field(2));
  const char* move = way == "right"  ? ";+1;+0;3)"
                     : way == "left" ? ";-1;+0;4)"
                     : way == "down" ? ";+0;+1;1)"
                     : way == "up"   ? ";+0;-1;2)"
                                     : nullptr;
  if (!move) return;
  docommand("walkto (" + state().roomchars.get(i).instance + move);
}

void follow(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  const int32_t t = characterarg(c.field(2));
  if (i < 0 || t < 0) return;
  if (followchar(i, t) == Followfound::nothing) return;
  if (c.field(3) != "dontwait") holdforwalk(i);
}

void lookto(const Cmd& c) {
  Engine& s = state();
  const int32_t i = characterarg(c.field(1));
  if (i < 0) return;
  std::string target = namearg(c.field(2));
  if (target == "self") {
    if (s.playername == kNobody) return;
    target = s.playername;
  }
  int32_t facing = 0;
  if (target.size() == 1 && target[0] >= '1' && target[0] <= '4') {
    facing = target[0] - '0';
  } else {
    const int32_t t = roomcharindex(target);
    if (t < 0) return;
    facing = facingtoward(i, t);
  }
  if (facing != 0) turnto(i, facing);
}

void beamto(const Cmd& c) {
  Engine& s = state();
  const int32_t i = characterarg(c.field(1));
  if (i < 0) return;
  const int32_t room = roomnamed(namearg(c.field(2)));
  if (room < 0) return;
  const point at = standingcell(i);
  const int32_t x = numberarg(c.field(3), at.X);
  const int32_t y = numberarg(c.field(4), at.Y);
  int32_t facing = 0;
  if (const std::string f = c.field(5); !f.empty()) {
    facing = strtoint(f);
    // The facing picks the animations: one that names none keeps the old
    // facing.
    if (facing < 1 || facing > 4) {
      syslog("beamto: facing " + f + " is not 1 to 4; the facing stays");
      facing = 0;
    }
  }
  if (beamchar(i, room, x, y, facing)) s.actionwait = 1;
}

}  // namespace eng::cmd
