// The planner the engine walks with: the engine's own wall followers first, whose routes games
// are authored against, and the shortest route where they fail: when they give
// up on a target that can be reached, or when a walker has planned again and again without
// getting any nearer (it would go round in circles and hold up a cutscene waiting for it).
// Where the target cannot be reached at all, the followers' give-up stands.
#pragma once

#include "world/pathplanner_astar.h"
#include "world/pathplanner_faithful.h"

namespace eng {

class GuardedPlanner : public PathPlanner {
 public:
  PlanOutcome plan(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target,
                   bool targetblocked) override;

 private:
  FaithfulPlanner faithful_;
  AstarPlanner astar_;
  WalkerPlan before_, faithfulresult_;
};

// Notes one more plan of the walker toward target from start; true when it has planned more
// than kreplanlimit times since it last got nearer.
bool goesroundincircles(PlanWatch& watch, Cell start, Cell target);

}  // namespace eng
