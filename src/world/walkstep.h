// The next step of a walker: keeps its waypoint stack planned, steps one cell toward the
// waypoint on top and looks one step further to turn a zig-zag into one longer move.
#pragma once

#include "world/pathplanner.h"

namespace eng {

// Whether the step chooser may not step on c: beyond the walk map, blocked on it, or taken by
// one of the instances 1..127 (3 cells; 5 and 3 rows on a double walk map).
bool stepblocked(const WalkView& view, Cell c);

// The move (each axis -2..2, (0, 0) for none) of a walker standing on cell and walking to
// target; plans with planner on grid when the target changed, the stack ran out or the way is
// shut.
Cell calcnextstep(const WalkView& view, WalkerPlan& w, Cell cell, Cell target, PathPlanner& planner,
                  PlanGrid& grid);

}  // namespace eng
