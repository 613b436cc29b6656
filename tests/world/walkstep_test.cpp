// The walker's next step: when it plans, how it steps around blocked cells and how two steps
// merge into one move.
#include <gtest/gtest.h>

#include <memory>

#include "support/walkmaps.h"
#include "world/pathplanner_wallfollow.h"
#include "world/walkstep.h"

namespace {

using eng::Cell;
using testing_support::WalkMap;

// Counts the plans and leaves the stack to the engine's planner.
class CountingPlanner : public eng::PathPlanner {
 public:
  eng::PlanOutcome plan(const eng::PlanGrid& grid, eng::WalkerPlan& w, Cell start, Cell target,
                        bool targetblocked) override {
    ++plans;
    return inner->plan(grid, w, start, target, targetblocked);
  }
  int plans = 0;
  std::unique_ptr<eng::WallFollowPlanner> inner = std::make_unique<eng::WallFollowPlanner>();
};

class WalkStepTest : public ::testing::Test {
 protected:
  // A walker already planned toward waypoint (the target alone on its stack).
  void headfor(Cell waypoint) {
    w.walkto = waypoint;
    w.lastwalkto = waypoint;
    w.steps[1] = waypoint;
    w.stepcount = 1;
  }
  Cell step(const eng::WalkView& view, Cell cell) {
    return eng::calcnextstep(view, w, cell, w.walkto, planner, *grid);
  }
  CountingPlanner planner;
  std::unique_ptr<eng::PlanGrid> grid = std::make_unique<eng::PlanGrid>();
  eng::WalkerPlan w;
};

TEST_F(WalkStepTest, StepsAndMergedMoves) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // s the walker, w the waypoint
    Cell move;
  };
  const std::vector<Case> cases = {
      {"straight on stays one cell", {"s..w"}, {1, 0}},
      {"diagonal on stays one cell", {"s...", ".w.."}, {1, 1}},
      {"(1,0) then (1,1) is (2,0)", {"s...", "##..", "...w"}, {2, 0}},
      {"(1,1) then (1,0) is the knight move (2,1)", {"s...", "...w"}, {2, 1}},
      {"(0,1) then (1,1) is (0,2)", {"s.", ".#", "..", ".w"}, {0, 2}},
      {"blocked diagonal, free vertical: down", {"s...", ".#..", ".#..", "...w"}, {0, 1}},
      {"blocked diagonal and vertical: along", {"s...", "###.", "...w"}, {1, 0}},
      {"(2,0) onto a blocked cell: the first step alone", {"s.#.", "##..", "...w"}, {1, 0}},
      {"walk map edge counts as blocked", {"s#", "#w"}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WalkMap map = WalkMap::draw(c.rows);
    headfor(map.mark('w'));
    planner.plans = 0;
    EXPECT_EQ(step(map.view(), map.mark('s')), c.move);
    EXPECT_EQ(planner.plans, 0);
  }
}

TEST_F(WalkStepTest, NoFreeStepPlansAgainAndStandsStill) {
  const WalkMap map = WalkMap::draw({
      "s#..",
      "##..",
      "...w",
  });
  headfor(map.mark('w'));
  EXPECT_EQ(step(map.view(), map.mark('s')), (Cell{0, 0}));
  EXPECT_EQ(planner.plans, 1);
  EXPECT_EQ(w.walkto, map.mark('s'));  // shut in: it gave up where it stands
}

TEST_F(WalkStepTest, WalkerOnItsTargetNeitherMovesNorPlans) {
  const WalkMap map = WalkMap::draw({"s..."});
  w.walkto = map.mark('s');  // lastwalkto differs: it would plan if it got that far
  EXPECT_EQ(step(map.view(), map.mark('s')), (Cell{0, 0}));
  EXPECT_EQ(planner.plans, 0);
}

TEST_F(WalkStepTest, ChangedTargetIsPlannedBeforeTheStep) {
  const WalkMap map = WalkMap::draw({
      "..........",
      "....#.....",
      "s...#....t",
      "....#.....",
      "..........",
  });
  headfor({1, 1});
  w.walkto = map.mark('t');
  const Cell move = step(map.view(), map.mark('s'));
  EXPECT_EQ(planner.plans, 1);
  EXPECT_EQ(w.lastwalkto, map.mark('t'));
  ASSERT_EQ(w.stepcount, 2);
  EXPECT_EQ(move, (Cell{1, 1}));  // toward the waypoint under the wall, not the old target
}

TEST_F(WalkStepTest, ReachedWaypointIsPoppedAndTheNextOneTaken) {
  const WalkMap map = WalkMap::draw({"w.s.t"});
  w.walkto = w.lastwalkto = w.steps[1] = map.mark('t');
  w.steps[2] = map.mark('s');
  w.steps[3] = map.mark('w');  // an old one further up that was never reached
  w.stepcount = 2;
  EXPECT_EQ(step(map.view(), map.mark('s')), (Cell{1, 0}));
  EXPECT_EQ(w.stepcount, 1);
}

TEST_F(WalkStepTest, EmptyStackOffTheTargetPlansAgain) {
  const WalkMap map = WalkMap::draw({"s...t"});
  w.walkto = w.lastwalkto = map.mark('t');
  w.stepcount = 0;
  EXPECT_EQ(step(map.view(), map.mark('s')), (Cell{1, 0}));
  EXPECT_EQ(planner.plans, 1);
}

TEST_F(WalkStepTest, OnlyInstancesUpTo127StandInTheWay) {
  struct Case {
    int index;
    Cell move;
  };
  const Case cases[] = {{127, {0, 2}}, {128, {1, 1}}, {300, {1, 1}}};
  const WalkMap map = WalkMap::draw({
      "s.....",
      "......",
      "..w...",
  });
  for (const Case& c : cases) {
    eng::WalkView view = map.view();
    view.footprints[0] = {c.index, {3, 2}};  // covers (2,2): down, then down again
    view.footprintcount = 1;
    headfor(map.mark('w'));
    EXPECT_EQ(step(view, map.mark('s')), c.move) << c.index;
  }
}

}  // namespace
