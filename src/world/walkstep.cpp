#include "world/walkstep.h"

#include <array>
#include <cstdlib>
#include <span>

namespace eng {

namespace {

// How far an instance reaches either side of its cell, by row offset. The planner keeps a
// wider berth on double walk maps than the step chooser does.
struct Reach {
  int dy;
  int half;
};
constexpr std::array<Reach, 1> ksinglereach = {{{0, 1}}};
constexpr std::array<Reach, 3> kdoublereach = {{{-1, 1}, {0, 2}, {1, 1}}};
constexpr int klaststepper = 127;  // instances above this never block a step

bool occupies(Cell at, Cell c, std::span<const Reach> reach) {
  for (const Reach& r : reach)
    if (c.y == at.y + r.dy && std::abs(c.x - at.x) <= r.half) return true;
  return false;
}

// The step toward the top waypoint from at, bent around a blocked cell as the straight line
// does; none when no step is free.
LineStep steptoward(const WalkView& view, Cell at, Cell waypoint) {
  return linestep(at, waypoint, [&](Cell c) { return stepblocked(view, c); });
}

// Two steps in a row that both go one way on an axis while exactly one of them goes the other
// way become one move of two cells on it. Each axis is decided from the two steps alone.
int mergeaxis(int p, int s, int pother, int sother) {
  if (p != 0 && p == s && ((pother == 0) != (sother == 0))) return 2 * p;
  return p;
}

}  // namespace

bool stepblocked(const WalkView& view, Cell c) {
  if (view.mapcellblocked(c.x, c.y)) return true;
  const std::span<const Reach> reach = view.doppelwalkmap ? std::span<const Reach>(kdoublereach)
                                                          : std::span<const Reach>(ksinglereach);
  for (int i = 0; i < view.footprintcount; ++i) {
    const Footprint& f = view.footprints[i];
    if (f.index <= klaststepper && occupies(f.cell, c, reach)) return true;
  }
  return false;
}

Cell calcnextstep(const WalkView& view, WalkerPlan& w, Cell cell, Cell target, PathPlanner& planner,
                  PlanGrid& grid) {
  if (cell == target) return {0, 0};
  if (!(w.lastwalkto == w.walkto)) findpath(view, w, cell, target, planner, grid);
  if (w.stepcount > 0 && w.steps[w.stepcount] == cell) --w.stepcount;
  if (!(cell == w.walkto) && w.stepcount == 0) findpath(view, w, cell, target, planner, grid);
  if (w.stepcount < 1) return {0, 0};

  Cell p = signstep(cell, w.steps[w.stepcount]);
  if (!(p == Cell{0, 0})) {
    const LineStep first = steptoward(view, cell, w.steps[w.stepcount]);
    if (first.free) {
      p = first.d;
    } else {
      findpath(view, w, cell, target, planner, grid);
      p = {0, 0};
    }
  }
  const Cell c2 = cell + p;
  Cell s = signstep(c2, w.steps[w.stepcount]);
  if (!(s == Cell{0, 0})) {
    const LineStep ahead = steptoward(view, c2, w.steps[w.stepcount]);
    s = ahead.free ? ahead.d : Cell{0, 0};
  }
  const Cell move{mergeaxis(p.x, s.x, p.y, s.y), mergeaxis(p.y, s.y, p.x, s.x)};
  // A merged move jumps to a cell neither step looked at; where that cell is blocked the
  // walker takes the first step alone.
  if (!(move == p) && stepblocked(view, cell + move)) return p;
  return move;
}

}  // namespace eng
