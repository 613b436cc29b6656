/*
 * Tries the wall followers first and falls back to the A* planner when they give up or the walker
 * keeps replanning without getting nearer. The plan is saved in before_ so each failed attempt can
 * be undone before the next.
 */
#include "world/pathplanner_guarded.h"

#include <algorithm>
#include <cstdlib>

namespace eng {

bool goesroundincircles(PlanWatch& watch, Cell start, Cell target) {
  // The distance is the larger axis gap: start (3,4) and target (10,6) give 7.
  const int distance = std::max(std::abs(target.x - start.x), std::abs(target.y - start.y));
  // A new target restarts the watch, with today's distance as the nearest.
  if (!(watch.target == target)) watch = {target, distance, 0};
  if (distance < watch.nearest) {
    watch.nearest = distance;
    watch.plans = 0;
  }
  ++watch.plans;
  return watch.plans > kreplanlimit;
}

PlanOutcome GuardedPlanner::plan(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target,
                                 bool targetblocked) {
  const bool circling = goesroundincircles(w.watch, start, target);
  before_ = w;
  if (!circling) {
    const PlanOutcome r = wallfollow_.plan(grid, w, start, target, targetblocked);
    if (r != PlanOutcome::gaveup) return r;
    wallfollowresult_ = w;
    w = before_;
  }
  const PlanOutcome r = astar_.plan(grid, w, start, target, targetblocked);
  if (r != PlanOutcome::gaveup) return r;
  // Not reachable at all: the engine's own answer stands.
  if (!circling) {
    w = wallfollowresult_;
    return PlanOutcome::gaveup;
  }
  // Circling and unreachable: the followers are asked after all, from the saved plan.
  w = before_;
  return wallfollow_.plan(grid, w, start, target, targetblocked);
}

}  // namespace eng
