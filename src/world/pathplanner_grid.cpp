#include "world/pathplanner_grid.h"

#include <algorithm>

namespace eng {

namespace {

// Index = direction; entry 0 is no step.
constexpr std::array<Cell, 9> kdirsteps = {
    {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

// A footprint row: how far it reaches either side of the instance's cell, by row offset.
struct FootprintRow {
  int dy;
  int half;
};
constexpr std::array<FootprintRow, 1> ksinglefootprint = {{{0, 1}}};
constexpr std::array<FootprintRow, 3> kdoublefootprint = {{{-1, 2}, {0, 3}, {1, 2}}};

template <class Rows>
void markfootprint(PlanGrid& grid, Cell c, const Rows& rows) {
  for (const FootprintRow& r : rows)
    for (int x = c.x - r.half; x <= c.x + r.half; ++x) grid.set(x, c.y + r.dy, 1);
}

// The exit direction: the reverse of the step that came out, made odd. A 9 is kept; the
// followers read directions through dirtodelta, which takes it as 1.
int exitdir(Cell step) {
  int d = deltatodir(step.x, step.y, 0) - 4;
  if (d < 1) d += 8;
  if (d % 2 == 0) d += 1;
  return d;
}

int entrydir(Cell step) {
  int d = deltatodir(step.x, step.y, 0);
  if (d % 2 == 0) d += 1;
  return d == 9 ? 1 : d;
}

void recordexit(TraceLog& log, Cell at, Cell step) {
  // The exits are a fixed table; past its end the newest exit replaces the last entry, as
  // only the last exit and those before it in order are ever used.
  if (log.exitcount < TraceLog::maxexits) ++log.exitcount;
  log.exits[log.exitcount - 1] = {at, exitdir(step)};
}

}  // namespace

bool WalkView::mapcellblocked(int x, int y) const {
  if (x < 1 || y < 1 || x > width || y > height || x > kmapwidth || y > kmapheight) return true;
  return mapblocked == nullptr || mapblocked(ctx, x, y);
}

bool dirtodelta(int direction, Cell& out) {
  if (direction > 8)
    direction -= 8;
  else if (direction < 1)
    direction += 8;
  if (direction < 1 || direction > 8) return false;
  out = kdirsteps[direction];
  return true;
}

int deltatodir(int dx, int dy, int def) {
  for (int d = 1; d <= 8; ++d)
    if (kdirsteps[d] == Cell{dx, dy}) return d;
  return def;
}

int wrapdir(int direction) {
  while (direction > 8) direction -= 8;
  while (direction < 1) direction += 8;
  return direction;
}

void PlanGrid::build(const WalkView& view) {
  cells_.fill(0);
  for (int y = 0; y <= kmapheight + 1; ++y) {
    set(0, y, 1);
    set(kmapwidth + 1, y, 1);
  }
  for (int x = 0; x <= kmapwidth + 1; ++x) {
    set(x, 0, 1);
    set(x, kmapheight + 1, 1);
  }
  for (int x = 1; x <= kmapwidth; ++x)
    for (int y = 1; y <= kmapheight; ++y) set(x, y, view.mapcellblocked(x, y) ? 1 : 0);
  for (int i = 0; i < view.footprintcount; ++i) {
    const Cell c = view.footprints[i].cell;
    if (view.doppelwalkmap)
      markfootprint(*this, c, kdoublefootprint);
    else
      markfootprint(*this, c, ksinglefootprint);
  }
  reads = 0;
}

bool lineclear(const PlanGrid& grid, Cell from, Cell to) {
  const auto blocked = [&](Cell c) { return grid.blocked(c); };
  // Each step shortens the way on at least one axis, so this ends.
  while (!(from == to)) {
    const LineStep s = linestep(from, to, blocked);
    if (!s.free) return false;
    from = from + s.d;
  }
  return true;
}

namespace {

// The line between two cells on one row or column is clear when every cell after the first is.
bool straightclear(const PlanGrid& grid, Cell from, Cell to) {
  const Cell d = signstep(from, to);
  while (!(from == to)) {
    from = from + d;
    if (grid.blocked(from)) return false;
  }
  return true;
}

}  // namespace

void SightLines::reset(Cell from) {
  from_ = from;
  for (Walk& w : walks_) w.built = false;
}

SightLines::Walk& SightLines::walk(const PlanGrid& grid, Cell quadrant) {
  Walk& w = walks_[(quadrant.x > 0 ? 1 : 0) + (quadrant.y > 0 ? 2 : 0)];
  if (w.built) return w;
  w.built = true;
  w.firstx.fill(-1);
  w.firsty.fill(-1);
  const auto blocked = [&](Cell c) { return grid.blocked(c); };
  Cell at = from_;
  // Every step moves on at least one axis toward the quadrant and stays on the grid, so the
  // walk ends within the grid's width plus height.
  for (int i = 0; i <= maxwalk; ++i) {
    w.cells[i] = at;
    int16_t& fx = w.firstx[at.x - PlanGrid::xlo];
    int16_t& fy = w.firsty[at.y - PlanGrid::ylo];
    if (fx < 0) fx = static_cast<int16_t>(i);
    if (fy < 0) fy = static_cast<int16_t>(i);
    const LineStep s = linestep(at, at + quadrant, blocked);
    if (!s.free) break;
    at = at + s.d;
  }
  return w;
}

bool SightLines::clear(const PlanGrid& grid, Cell to) {
  if (!PlanGrid::inside(from_.x, from_.y) || !PlanGrid::inside(to.x, to.y))
    return lineclear(grid, from_, to);
  const Cell q = signstep(from_, to);
  if (q.x == 0 || q.y == 0) return straightclear(grid, from_, to);
  const Walk& w = walk(grid, q);
  const int jx = w.firstx[to.x - PlanGrid::xlo], jy = w.firsty[to.y - PlanGrid::ylo];
  if (jx < 0 && jy < 0) return false;
  const int j = jx < 0 ? jy : jy < 0 ? jx : std::min(jx, jy);
  return straightclear(grid, w.cells[j], to);
}

void tracethrough(const PlanGrid& grid, Cell from, Cell to, TraceLog& log) {
  const auto blocked = [&](Cell c) { return grid.blocked(c); };
  log.hasentry = false;
  log.exitcount = 0;
  bool insideobstacle = false;
  while (!(from == to)) {
    const LineStep s = linestep(from, to, blocked);
    if (!s.free) {
      if (!log.hasentry) {
        log.hasentry = true;
        log.entry = from;
        log.entrydir = entrydir(s.d);
      }
      insideobstacle = true;
      from = from + s.d;
      continue;
    }
    from = from + s.d;
    if (insideobstacle) {
      insideobstacle = false;
      recordexit(log, from, s.d);
    }
  }
}

}  // namespace eng
