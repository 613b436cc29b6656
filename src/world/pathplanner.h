// The walker's side of a plan and the one interface every planner is behind.
#pragma once

#include <array>

#include "world/pathplanner_grid.h"

namespace eng {

// How many plans a walker may make for one target without getting any closer to it before
// the shortest-route planner takes over: beyond this the walker is going round in circles.
inline constexpr int kreplanlimit = 4;

// What the engine remembers between plans of one walker to notice that it goes round in
// circles: the target, the nearest it has been and the plans since it last got nearer.
struct PlanWatch {
  Cell target{-1000000, -1000000};
  int nearest = 0;
  int plans = 0;
};

// The fields of a character instance a plan reads and writes, under their own names.
struct WalkerPlan {
  static constexpr int maxsteps = 255;
  std::array<Cell, maxsteps + 1> steps{};  // 1..255; element 1 is the target, the top is stepcount
  int stepcount = 0;
  Cell walkto;
  Cell lastwalkto{-1, -1};
  int lookto = 999;
  int startdirection = 1;
  PlanWatch watch;
};

enum class PlanOutcome {
  found,       // the stack leads to the target; lastwalkto is the target
  retargeted,  // the target was blocked: walkto is now a free cell near it
  gaveup,      // no way found: walkto is where the walker stops
};

// A planner fills the walker's stack on a grid already built for this plan; the target is
// clamped to the grid, the stack holds just the target and the start cell is free. The contract
// is the walker's: target at the bottom, the first waypoint on top, lastwalkto set on success,
// walkto and lookto rewritten for a blocked target or when giving up.
class PathPlanner {
 public:
  virtual ~PathPlanner() = default;
  virtual PlanOutcome plan(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target,
                           bool targetblocked) = 0;
};

// Plans w's stack from start toward target with planner: builds the grid (the start cell made
// free, the target clamped to the grid), puts the target at the bottom of the stack and lets the
// planner fill the rest.
PlanOutcome findpath(const WalkView& view, WalkerPlan& w, Cell start, Cell target,
                     PathPlanner& planner, PlanGrid& grid);

// The common ends of a plan, the same whichever planner made it.

// A blocked target: walk instead to where the straight line last came out of an obstacle, or
// to where it first ran into one, and face nowhere in particular.
void retarget(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target, TraceLog& log);
// Retarget from a line already traced.
void retarget(WalkerPlan& w, Cell start, const TraceLog& log);
// No way: stop at stopcell.
void giveup(WalkerPlan& w, Cell stopcell, int lookto);
// The waypoints pushed above the target are in the order found; the walker wants the first one
// on top.
void finishstack(WalkerPlan& w);

}  // namespace eng
