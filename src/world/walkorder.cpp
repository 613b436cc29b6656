/*
 * Sets walk targets, facings and placements of room characters in the state's `roomchars`, in
 * 1-based walk-map cells. followchar copies the target room's walk map into a Followgrid, blocks
 * cells around the other characters in that room, searches outward around the target for a free
 * cell and hands it to sendwalk. facingtoward and turnto pick and apply a facing. beamchar checks
 * a cell and its row neighbours and then places the character directly. standingcell, followchar
 * and beamchar set `walkcellsize` as a side effect, and later cell conversions read it.
 */
#include "world/walkorder.h"

#include <array>
#include <cmath>

#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "world/characters.h"
#include "world/pathfinding.h"

namespace eng {

namespace {

constexpr int32_t kW = Walkmap::kWidth;
constexpr int32_t kH = Walkmap::kHeight;

// Cells run from 1 to kW across and from 1 to kH down.
bool onmap(int32_t x, int32_t y) { return x >= 1 && x <= kW && y >= 1 && y <= kH; }

point cellat(const floatpoint& p, double size) {
  return {walkcellof(p.x, size), walkcellof(p.y, size)};
}

// The walk map of a room with the characters standing in it, for following:
// blocked cells are 1, the frame around the map too.
struct Followgrid {
  // Indexed [x][y]; column 0 and row 0 plus column kW+1 and row kH+1 form a frame that is always
  // 1, so neighbours of edge cells read as blocked.
  std::array<std::array<uint8_t, kH + 2>, kW + 2> cells{};

  Followgrid(const Rroom& room) {
    for (int32_t x = 0; x <= kW + 1; ++x)
      for (int32_t y = 0; y <= kH + 1; ++y)
        cells[x][y] = onmap(x, y) ? room.walkmap.blocked(x, y) : 1;
  }
  void block(int32_t x, int32_t y) {
    // Writes outside the frame are ignored, so blockrow may reach past the edges without writing
    // outside the array.
    if (x >= 0 && x <= kW + 1 && y >= 0 && y <= kH + 1) cells[x][y] = 1;
  }
  void blockrow(int32_t x, int32_t y, int32_t half) {
    // With half = 1, cells x-1..x+1 of row y are blocked.
    for (int32_t k = x - half; k <= x + half; ++k) block(k, y);
  }
  // Frame cells never count as free, because onmap rejects them.
  bool free(int32_t x, int32_t y) const { return onmap(x, y) && cells[x][y] == 0; }
};

}  // namespace

void startwalk(int32_t i, point cell) {
  Rroomchar& c = state().roomchars[i];
  c.walkto = cell;
  c.walkrest = {0, 0};
  c.isrunning = false;
  c.lookto = 999;
}

void stopwalk(int32_t i, point cell) { state().roomchars[i].walkto = cell; }

point standingcell(int32_t i) {
  Engine& s = state();
  const Rroomchar& c = s.roomchars.get(i);
  // The current cell size is passed as the fallback, which is kept when the character is in no
  // room.
  s.walkcellsize = cellsizeof(c.iswhere, s.walkcellsize);
  return cellat(c.position, s.walkcellsize);
}

void sendwalk(int32_t i, point cell, bool running) {
  Rroomchar& c = state().roomchars[i];
  // Small or negative targets are the planner's to clamp.
  c.walkto = {std::min(cell.X, kW), std::min(cell.Y, kH)};
  c.walkrest = {0, 0};
  c.isrunning = running;
  c.zustandspeicher.fill(0);
  if (c.aktionbackup > 0) c.aktionbackup = 0;
}

Followfound followchar(int32_t ci, int32_t ti) {
  Engine& s = state();
  const Rroomchar& t = s.roomchars.get(ti);
  const int32_t r = walkerroom(t.iswhere);
  // A negative room from walkerroom means the target stands in no room.
  if (r < 0) return Followfound::nothing;
  const Rroom& room = s.rooms.get(r);
  Followgrid grid(room);
  const double size = roomcellsize(r);
  s.walkcellsize = size;
  // The gap first tried beside the target: 6 cells on a doubled walk map, 3 otherwise.
  const int32_t reach = room.doppelwalkmap ? 6 : 3;
  const Rroomchar& c = s.roomchars.get(ci);
  if (!c.moveable || c.islinked) return Followfound::nothing;
  for (int32_t k = 1; k <= kRoomcharPassCap; ++k) {
    const Rroomchar& o = s.roomchars.get(k);
    // Skips the follower, the target, empty slots and characters in other rooms.
    if (k == ci || k == ti || o.instance.empty() || o.iswhere != room.name) continue;
    const point p = cellat(o.position, size);
    grid.blockrow(p.X, p.Y, 1);
    // On a doubled map each other character blocks 7 cells of its own row and 5 on the rows above
    // and below.
    if (room.doppelwalkmap) {
      grid.blockrow(p.X, p.Y, 3);
      grid.blockrow(p.X, p.Y - 1, 2);
      grid.blockrow(p.X, p.Y + 1, 2);
    }
  }
  if (c.iswhere != room.name) return Followfound::nothing;
  const point tc = cellat(t.position, size);
  // The follower's x in cells, unfloored; the target counts as "from the left" when its cell lies
  // more than one cell to the right of this.
  const double fx = double(c.position.x) / size;
  // The side the follower comes from first, then above and below, then the far
  // side.
  const bool fromleft = tc.X > fx + 1;
  // Rings k = 1..7. With reach 3, target cell (20,10) and the follower on the left, k = 1 tries
  // (16,10), (20,8), (24,10) and (20,12). The first free cell wins; after k = 7 the result is
  // nocell.
  for (int32_t k = 1; k <= 7; ++k) {
    const std::array<point, 4> tries = fromleft
                                           ? std::array<point, 4>{point{tc.X - reach - k, tc.Y},
                                                                  {tc.X, tc.Y - 1 - k},
                                                                  {tc.X + reach + k, tc.Y},
                                                                  {tc.X, tc.Y + 1 + k}}
                                           : std::array<point, 4>{point{tc.X + reach + k, tc.Y},
                                                                  {tc.X, tc.Y + 1 + k},
                                                                  {tc.X - reach - k, tc.Y},
                                                                  {tc.X, tc.Y - 1 - k}};
    for (const point& p : tries) {
      if (!grid.free(p.X, p.Y)) continue;
      Rroomchar& w = s.roomchars[ci];
      sendwalk(ci, p, false);
      // The turn toward the target is kept as a script line for when the follower stands.
      w.lookbackup = "lookto (" + w.instance + " ;" + t.instance + ")";
      return Followfound::cell;
    }
  }
  return Followfound::nocell;
}

int32_t facingtoward(int32_t ci, int32_t ti) {
  const Engine& s = state();
  const Rroomchar& c = s.roomchars.get(ci);
  const Rroomchar& t = s.roomchars.get(ti);
  if (t.iswhere != c.iswhere) return 0;
  const double size = cellsizeof(t.iswhere, s.walkcellsize);
  const point tc = cellat(t.position, size);
  // The +1 matches the 1-based cells; the follower's own position is not rounded to a cell.
  const double cx = double(c.position.x) / size + 1, cy = double(c.position.y) / size + 1;
  const double dx = std::fabs(tc.X - cx), dy = std::fabs(tc.Y - cy);
  // Equal distances fall through to left or right.
  if (dx < dy) return tc.Y < cy ? dirup : dirdown;
  return tc.X < cx ? dirleft : dirright;
}

void turnto(int32_t ci, int32_t facing) {
  Rroomchar& c = state().roomchars[ci];
  c.startdirection = uint8_t(facing);
  if (c.aktionbackup == 0) return;
  // The animation to return to after a script's one turns along: standing stays
  // standing, walking walking. There is no left-facing one to return to here.
  const int32_t d = facing == dirleft ? dirright : facing;
  const int32_t b = c.aktionbackup;
  if (b == 1 || b == 2 || b == 3 || b == 33) c.aktionbackup = d;
  if (b == 4 || b == 5 || b == 6 || b == 34) c.aktionbackup = d + 3;
}

bool beamchar(int32_t ci, int32_t r, int32_t x, int32_t y, int32_t facing) {
  Engine& s = state();
  const Rroom& room = s.rooms.get(r);
  const double size = roomcellsize(r);
  // Every check comes before any change, so a false return leaves the character untouched.
  if (!onmap(x, y) || room.walkmap.blocked(x, y)) return false;
  for (int32_t k = 1; k <= kRoomcharPassCap; ++k) {
    const Rroomchar& o = s.roomchars.get(k);
    // Ghosts and characters in other rooms do not block the cell.
    if (o.instance.empty() || o.iswhere != room.name || sourcechar(o).ghost) continue;
    const point p = cellat(o.position, size);
    // Blocked when any counted character stands on the same row within one cell to either side.
    if (p.Y == y && p.X >= x - 1 && p.X <= x + 1) return false;
  }
  Rroomchar& c = s.roomchars[ci];
  c.iswhere = room.name;
  s.walkcellsize = size;
  // The cell's centre in pixels: size 10 and cell (3,4) give (25,35).
  c.position = {float(round32(x * size - size / 2)), float(round32(y * size - size / 2))};
  c.walkto = {x, y};
  c.zustandspeicher.fill(0);
  // A saved animation is restored and the backup cleared.
  if (c.aktionbackup > 0) c.aktion = c.aktionbackup;
  c.aktionbackup = 0;
  c.lastpos = {x, y};
  c.walkpixel = {0, 0};
  c.nextstep = {0, 0};
  // Facings outside dirdown..dirleft keep the current facing.
  if (facing >= dirdown && facing <= dirleft) {
    c.startdirection = uint8_t(facing);
    c.lookto = 999;
  }
  return true;
}

}  // namespace eng
