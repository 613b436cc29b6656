#include "world/pathplanner.h"

#include <algorithm>

namespace eng {

PlanOutcome findpath(const WalkView& view, WalkerPlan& w, Cell start, Cell target,
                     PathPlanner& planner, PlanGrid& grid) {
  grid.build(view);
  target.x = std::clamp(target.x, PlanGrid::xlo, PlanGrid::xhi);
  target.y = std::clamp(target.y, PlanGrid::ylo, PlanGrid::yhi);
  const bool targetblocked = grid.blocked(target);
  grid.set(start.x, start.y, 0);  // the walker's own cell never stops it
  w.stepcount = 1;
  w.steps[1] = target;
  return planner.plan(grid, w, start, target, targetblocked);
}

void retarget(WalkerPlan& w, Cell start, const TraceLog& log) {
  // A target equal to the start records no entry; the walker then simply stays where it is.
  Cell to = start;
  if (log.exitcount > 0)
    to = log.exits[log.exitcount - 1].cell;
  else if (log.hasentry)
    to = log.entry;
  w.lookto = 999;
  w.walkto = to;
  w.steps[1] = to;
  w.stepcount = 1;
}

void retarget(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target, TraceLog& log) {
  tracethrough(grid, start, target, log);
  retarget(w, start, log);
}

void giveup(WalkerPlan& w, Cell stopcell, int lookto) {
  w.lookto = lookto;
  w.walkto = stopcell;
  w.steps[1] = stopcell;
  w.stepcount = 1;
}

void finishstack(WalkerPlan& w) {
  if (w.stepcount > 2) std::reverse(w.steps.begin() + 2, w.steps.begin() + w.stepcount + 1);
  w.lastwalkto = w.steps[1];
}

}  // namespace eng
