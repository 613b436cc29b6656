#include "world/characters.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "platform/registry.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "world/pathfinding.h"
#include "world/sounds.h"

namespace eng {

namespace {

// How long an intermediate facing of a turn is held, in ticks.
constexpr int32_t kTurnTicks = 3;

// The walk-map cell of a room coordinate, far off the map when there is no
// sensible cell.
int32_t cellof(double coordinate, double size) {
  const long double q = static_cast<long double>(coordinate) / size;
  if (!std::isfinite(q) || q >= 1000000 || q <= -1000000) return q < 0 ? -1000000 : 1000000;
  return int32_t(truncl(q)) + 1;
}

// The cell the picture of instance c stands on: where it is drawn, the slide
// not yet done taken off its position.
point shownncell(const Rroomchar& c, double size) {
  return {cellof(double(c.position.x) - double(c.walkpixel.x), size),
          cellof(double(c.position.y) - double(c.walkpixel.y), size)};
}

// A character riding on a room object moves by as much as every object of that
// name moved since the last tick.
void ride(Rroomchar& c) {
  const Engine& s = state();
  for (int32_t r = 1; r <= s.rooms.hi(); ++r) {
    if (!s.rooms.allocated(r)) continue;
    const Rroom& room = s.rooms.get(r);
    if (room.name.empty()) continue;
    for (int32_t k = 1; k <= 100 && k <= room.objekt.hi(); ++k) {
      const Rroomobj& o = room.objekt.get(k);
      if (o.instance != c.linkedto) continue;
      const int32_t x = round32(o.position.x), y = round32(o.position.y);
      if (x != c.linkx) {
        c.position.x += float(x - c.linkx);
        c.linkx = x;
      }
      if (y != c.linky) {
        c.position.y += float(y - c.linky);
        c.linky = y;
      }
      break;
    }
  }
}

// The slide still to do shrinks by v toward 0; what a tick would carry beyond 0
// is kept for the next step.
void slide(float& pixel, float& rest, double v) {
  if (pixel < 0) {
    const double n = double(pixel) + v;
    if (n > 0) {
      rest = float(n);
      pixel = 0;
    } else {
      pixel = float(n);
    }
  } else if (pixel > 0) {
    const double n = double(pixel) - v;
    if (n < 0) {
      rest = float(n);
      pixel = 0;
    } else {
      pixel = float(n);
    }
  }
}

// The facing a step turns the walker to. A turn between opposite facings passes
// through an intermediate one, held for a few ticks: left and right through the
// front (toward the right) or the back (toward the left), front and back
// through the left or the right.
void facestep(Rroomchar& c) {
  if (c.turndelay == 0) {
    const point s = c.nextstep;
    auto turn = [&c](int32_t from, int32_t via, int32_t to) {
      if (c.startdirection == from) {
        c.startdirection = uint8_t(via);
        c.turndelay = kTurnTicks;
      } else {
        c.startdirection = uint8_t(to);
      }
    };
    if (s.X > 0) turn(dirleft, dirdown, dirright);
    if (s.X < 0) turn(dirright, dirup, dirleft);
    if (s.Y >= s.X && s.Y > 0) turn(dirup, dirleft, dirdown);
    if (s.Y <= s.X && s.Y < 0) turn(dirdown, dirright, dirup);
  }
  if (c.turndelay > 0) --c.turndelay;
}

// Where a walker's cell has a script, the walker runs it on entering, through
// the enter/exit queue between markers that make it "self" while the lines run.
void cellscripts(int32_t i, Rroomchar& c, int32_t room, point cell) {
  if (cell == c.lastpos) return;
  Engine& s = state();
  if (room > 0 && cell.X >= 1 && cell.X <= Walkmap::kWidth && cell.Y >= 1 &&
      cell.Y <= Walkmap::kHeight) {
    const Walkmap& map = s.rooms.get(room).walkmap;
    if (map.has_script(cell.X, cell.Y)) {
      const std::string n = std::to_string(i);
      s.enterexitqueue.push_back("c1(" + n + ")");
      for (const std::string& line : map.script(cell.X, cell.Y)) s.enterexitqueue.push_back(line);
      s.enterexitqueue.push_back("c2(" + n + ")");
    }
  }
  c.lastpos = cell;
}

// One planner step: the position jumps one or two cells and the picture slides
// after it.
void takestep(int32_t i, Rroomchar& c, double size) {
  point move;
  calcnextstep(i, cellof(c.position.x, size), cellof(c.position.y, size), move, c.walkto);
  c.nextstep = move;
  auto axis = [&](int32_t m, float& position, float& pixel, float& rest) {
    if (m == 0) {
      rest = 0;
      return;
    }
    position = float(double(position) + m * size);
    pixel = float(m * size + double(rest));
    rest = 0;
    if (c.aktionbackup > 0) c.aktionbackup = 0;
  };
  axis(move.X, c.position.x, c.walkpixel.x, c.walkrest.x);
  axis(move.Y, c.position.y, c.walkpixel.y, c.walkrest.y);
  if (move == point{0, 0}) c.isrunning = false;
}

// The stand, walk or talk animation for the facing; the left-facing ones of a
// definition that has them. A facing outside 1..4 picks nothing.
void chooseanimation(Rroomchar& c, const Rcharacter& def, bool walking) {
  const int32_t d = c.startdirection;
  if (walking && c.moveable && !c.islinked) {
    if (d >= dirdown && d <= dirright) c.aktion = d + 3;
    if (d == dirleft) c.aktion = def.useleft ? 34 : 6;
  } else if (!((c.aktion == 13 || c.aktion == 14) && c.aktionbackup != 0)) {
    if (d >= dirdown && d <= dirright) c.aktion = d;
    if (d == dirleft) c.aktion = def.useleft ? 33 : 3;
  }
  walksoundstep(c, walking);
  if (c.speaktime > 0) {
    int32_t t = c.aktion + 6;
    if (def.useleft && d == dirleft) t = c.aktion == 33 ? 35 : 36;
    // A talk animation without a picture leaves the character standing or
    // walking.
    if (animationhasimage(def, t)) c.aktion = t;
  }
}

}  // namespace

bool standinganimation(int32_t a) { return a <= 3 || (a >= 7 && a <= 9) || a == 33 || a == 35; }

bool animationhasimage(const Rcharacter& def, int32_t a) {
  if (a < 1 || a > 36) return false;
  const Rframe& f = def.frame.get((a - 1) * kFramesPerAnimation + 1);
  return !f.image1.empty() || !f.image2.empty();
}

int32_t walkspeedof(int32_t walkspeed) { return walkspeed > 0 ? walkspeed : 1; }

double cellsizeof(const std::string& room, double fallback) {
  const int32_t r = walkerroom(room);
  return r > 0 ? roomcellsize(r) : fallback;
}

void characterwalk(int32_t i) {
  Engine& s = state();
  Rroomchar& c = s.roomchars[i];
  const Rcharacter& def = sourcechar(c);
  // An instance in no room keeps the cell size the one before it left.
  const int32_t room = walkerroom(c.iswhere);
  if (room > 0) s.walkcellsize = roomcellsize(room);
  const double size = s.walkcellsize;
  if (c.islinked) ride(c);
  if (c.charzoom_ist < c.charzoom_soll) ++c.charzoom_ist;
  if (c.charzoom_ist > c.charzoom_soll) --c.charzoom_ist;
  // No cell size (a game without one): nothing here can be measured in cells.
  if (!(size > 0)) return;

  double v = size * c.zoom / walkspeedof(def.walkspeed);
  if (size == s.walkcelldouble) v *= 2;
  if (c.isrunning) v *= s.runfactor;
  slide(c.walkpixel.x, c.walkrest.x, v);
  slide(c.walkpixel.y, c.walkrest.y, v);

  facestep(c);
  const point cell = shownncell(c, size);
  cellscripts(i, c, room, cell);
  if (c.moveable && !c.islinked && c.walkpixel == floatpoint{0, 0}) takestep(i, c, size);

  if (c.aktionbackup == 0 || c.aktion == 13 || c.aktion == 14) {
    const bool walking = c.walkpixel != floatpoint{0, 0} || cell != c.walkto;
    chooseanimation(c, def, walking);
  }
}

std::string characteridle(int32_t i) {
  Engine& s = state();
  Rroomchar& c = s.roomchars[i];
  if (s.cutmode.incutscene || s.textmode.intextscene || s.fadestate != kFadeFull)
    c.boredcount1 = 1000;
  if (c.aktion < 4 && c.boredcount1 > 0) --c.boredcount1;
  // A character with idle animations turns to the front the tick before one
  // starts.
  if (c.boredcount1 == 1 && c.hasbored) c.lookto = dirdown;
  std::string command;
  const bool due = c.boredcount1 == 0 && c.lookto == 999;
  if (due) {
    // Every fifth idle animation is the second one.
    command = "setchar(\"" + c.instance + "\" ; " + (c.boredcount2 % 5 == 0 ? "-2)" : "-3)");
    ++c.boredcount2;
  }
  if (due || c.aktion > 3) {
    plat::RandomSource* random = plat::services().random;
    c.boredcount1 = 1000 + (random ? std::clamp(random->below(250), 0, 249) : 0);
  }
  return command;
}

std::string characterdeferred(int32_t i) {
  Rroomchar& c = state().roomchars[i];
  if (c.turndelay != 0 || !standinganimation(c.aktion) || c.lookbackup.empty()) return {};
  std::string command;
  command.swap(c.lookbackup);
  return command;
}

void characterturn(int32_t i) {
  Rroomchar& c = state().roomchars[i];
  if (c.turndelay == 0 && standinganimation(c.aktion)) {
    // By the facing wanted: the facing that needs an intermediate one first,
    // and that one.
    struct Spot {
      int32_t wanted, opposite, via;
    };
    static constexpr Spot kSpots[] = {{dirdown, dirup, dirleft},
                                      {dirup, dirdown, dirright},
                                      {dirright, dirleft, dirup},
                                      {dirleft, dirright, dirdown}};
    for (const Spot& t : kSpots) {
      if (c.lookto != t.wanted) continue;
      if (c.startdirection == t.opposite) {
        c.startdirection = uint8_t(t.via);
        c.turndelay = kTurnTicks;
      } else {
        c.startdirection = uint8_t(t.wanted);
        c.lookto = 999;
      }
      break;
    }
  }
  releasewalkwaits(i);
}

// A walker's flag marks the wait of -1 that its walk holds. Once that wait is over otherwise (a
// command set the counter to a count of ticks: a movie wait, a beam, a spoken line), the flag is
// dropped whether the walker stands or not: left, it would end the next walk wait of the same
// source, on anyone's walk, as soon as this walker is seen standing.
void releasewalkwaits(int32_t i) {
  Engine& s = state();
  Rroomchar& c = s.roomchars[i];
  const bool stands = standinganimation(c.aktion) && c.lookto == 999;
  auto release = [stands](int32_t& wait, bool& flag) {
    if (!flag || wait != -1) {
      flag = false;
      return;
    }
    if (!stands) return;
    wait = 0;
    flag = false;
  };
  release(s.actionwait, c.dowait);
  release(s.mainwait, c.dowait4);
  release(s.loop1wait, c.dowait2);
  release(s.loop2wait, c.dowait3);
  for (int32_t d = 1; d <= 100; ++d) {
    if (!c.dowait5.get(d)) continue;
    bool flag = true;
    release(s.scriptfunctions[d].warten, flag);
    c.dowait5[d] = flag;
  }
}

}  // namespace eng
