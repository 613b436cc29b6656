// The engine's own planner: a straight line to the target, and around each obstacle in its
// way two pairs of wall followers, one pair from where the line comes out of the obstacles and
// one from where it first runs into one, until a follower of one pair meets one of the other.
// Games are authored against the routes it finds (where a walker goes, how long a cutscene's
// walk takes), so their shapes and tie-breaks are kept exactly.
#pragma once

#include <array>

#include "world/pathplanner.h"

namespace eng {

class FaithfulPlanner : public PathPlanner {
 public:
  static constexpr int maxtrail = 5000;
  static constexpr int maxtries = 10;

  PlanOutcome plan(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target,
                   bool targetblocked) override;

 private:
  struct Follower {
    Cell pos;
    int dir = 0;
    int turn = 0;
    int turnsum = 999;  // 999: not started, it counts from the first move on
    int stepcount = 0;
    int firstdir = 0;
    Cell move;
    std::array<Cell, maxtrail> trail;
  };
  enum class FollowResult { route, giveup, giveupfacing };

  FollowResult follow(const PlanGrid& grid);
  void startfollowers(int exitindex);
  bool step(const PlanGrid& grid, Follower& f);
  bool findmove(const PlanGrid& grid, Follower& f);
  static bool looped(const Follower& f);
  bool met();
  void nudgeexits(const PlanGrid& grid);
  Cell shorten(const PlanGrid& grid, Cell start);

  TraceLog log_;
  std::array<Follower, 4> followers_;  // A1, A2, B1, B2
  std::array<Cell, 1 + 2 * maxtrail> route_;
  int routelen_ = 0;
  SightLines sight_;
};

}  // namespace eng
