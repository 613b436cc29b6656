// The shortest route on the walk grid: A* over the eight neighbours (a diagonal step needs only
// its own cell free, as the walker's straight line allows), then pulled tight into as few
// waypoints as the walker's straight line can join.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/pathplanner.h"

namespace eng {

class AstarPlanner : public PathPlanner {
 public:
  AstarPlanner();

  PlanOutcome plan(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target,
                   bool targetblocked) override;

  // Searches the shortest route; true when target can be reached from start. The route is
  // then route() (start first, target last).
  bool search(const PlanGrid& grid, Cell start, Cell target);
  const Cell* route() const { return path_.data(); }
  int routelength() const { return pathlen_; }

 private:
  static constexpr int cellcount = PlanGrid::cols * PlanGrid::rows;
  struct Node {
    int32_t f;
    int32_t h;
    int32_t index;
  };

  void pushwaypoints(const PlanGrid& grid, WalkerPlan& w);

  std::array<int32_t, cellcount> g_{};
  std::array<int32_t, cellcount> parent_{};
  std::array<uint32_t, cellcount> seen_{};    // == generation_: g_ and parent_ are valid
  std::array<uint32_t, cellcount> closed_{};  // == generation_: expanded
  uint32_t generation_ = 0;
  std::vector<Node> open_;  // reserved once; a cell enters at most once per neighbour
  std::array<Cell, cellcount> path_{};
  int pathlen_ = 0;
  TraceLog log_;
  SightLines sight_;
};

}  // namespace eng
