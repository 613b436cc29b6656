// The engine's own planner: straight lines, blocked targets, wall followers and their
// tie-breaks, giving up, and the order of the waypoints on the stack.
#include <gtest/gtest.h>

#include <memory>

#include "support/walkmaps.h"
#include "world/samplemaps.h"
#include "world/pathplanner_wallfollow.h"

namespace {

using eng::Cell;
using eng::PlanOutcome;
using testing_support::WalkMap;

// The fixture keeps one WalkerPlan across calls, so table tests reset w before each case.
class WallFollowPlannerTest : public ::testing::Test {
 protected:
  PlanOutcome plan(const eng::WalkView& view, Cell start, Cell target) {
    // walkto is set to the target first; a blocked target or a give-up then overwrites it.
    w.walkto = target;
    return eng::findpath(view, w, start, target, *planner, *grid);
  }
  std::unique_ptr<eng::WallFollowPlanner> planner = std::make_unique<eng::WallFollowPlanner>();
  std::unique_ptr<eng::PlanGrid> grid = std::make_unique<eng::PlanGrid>();
  eng::WalkerPlan w;
};

TEST_F(WallFollowPlannerTest, FreeLineGivesTheTargetAlone) {
  const WalkMap map = WalkMap::draw({
      "s.........",
      "..........",
      ".........t",
  });
  EXPECT_EQ(plan(map.view(), map.mark('s'), map.mark('t')), PlanOutcome::found);
  // On a free line the stack holds just the target in steps[1], and lastwalkto records it as
  // planned.
  EXPECT_EQ(w.stepcount, 1);
  EXPECT_EQ(w.steps[1], map.mark('t'));
  EXPECT_EQ(w.lastwalkto, map.mark('t'));
  EXPECT_EQ(w.walkto, map.mark('t'));
}

TEST_F(WallFollowPlannerTest, WalkerStandingOnABlockedCellCanStillLeaveIt) {
  const WalkMap map = WalkMap::draw({"#....t"});
  // The walker starts on the wall cell (1,1) and still gets a one-step plan.
  EXPECT_EQ(plan(map.view(), {1, 1}, map.mark('t')), PlanOutcome::found);
  EXPECT_EQ(w.stepcount, 1);
  EXPECT_EQ(w.lastwalkto, map.mark('t'));
}

TEST_F(WallFollowPlannerTest, BlockedTargetSendsTheWalkerToTheLastExitOrTheEntry) {
  struct Case {
    const char* name;
    const char* row;
    Cell start, target;
    int footprintat;  // x of another instance on the row, 0 for none
    Cell walkto;
  };
  // On a single map a footprint covers 3 cells, so one at x 8 blocks 7 to 9 and the entry becomes
  // 6. On the first row the wall at 4 gives an exit at 5, which is nearer the target.
  const Case cases[] = {
      {"exit of an earlier obstacle", "...#..###.", {1, 1}, {8, 1}, 0, {5, 1}},
      {"no earlier obstacle: the entry", "......###.", {1, 1}, {8, 1}, 0, {6, 1}},
      {"a footprint alone blocks", "..........", {1, 1}, {8, 1}, 8, {6, 1}},
      {"blocked target under the walker", "#.........", {1, 1}, {1, 1}, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WalkMap map = WalkMap::draw({c.row});
    eng::WalkView view = map.view();
    if (c.footprintat != 0) {
      view.footprints[0] = {7, {c.footprintat, 1}};
      view.footprintcount = 1;
    }
    w = eng::WalkerPlan{};
    // lookto 2 is set so the test can see the retarget overwrite it with 999.
    w.lookto = 2;
    EXPECT_EQ(plan(view, c.start, c.target), PlanOutcome::retargeted);
    samplemaps::expectstopat(w, c.walkto, 999);
    EXPECT_EQ(w.lastwalkto, (Cell{-1, -1}));  // the next step plans toward the new walkto
  }
}

TEST_F(WallFollowPlannerTest, FollowersMeetingOnBothSidesTakeTheLastPairTested) {
  // The pair tested last (the second exit follower with the first entry follower) goes below.
  const WalkMap map = WalkMap::draw(samplemaps::kwallacross);
  EXPECT_EQ(plan(map.view(), map.mark('s'), map.mark('t')), PlanOutcome::found);
  ASSERT_EQ(w.stepcount, 2);
  EXPECT_EQ(w.steps[1], map.mark('t'));
  EXPECT_EQ(w.steps[2], (Cell{6, 6}));
  EXPECT_EQ(w.lastwalkto, map.mark('t'));
}

TEST_F(WallFollowPlannerTest, WaypointsFoundInLaterPassesLieBelowTheFirstOne) {
  const WalkMap map = WalkMap::draw({
      "..............",
      "...#.....#....",
      "...#.....#....",
      "s..#.....#...t",
      "...#.....#....",
      "...#.....#....",
      "..............",
  });
  const Cell s = map.mark('s'), t = map.mark('t');
  EXPECT_EQ(plan(map.view(), s, t), PlanOutcome::found);
  EXPECT_EQ(w.steps[1], t);
  // The top is the first waypoint: the walker reaches each one from the one before.
  Cell from = s;
  // steps[stepcount] is the first waypoint and steps[1] is the target, so the loop walks from the
  // top down.
  for (int i = w.stepcount; i >= 1; --i) {
    EXPECT_TRUE(eng::lineclear(*grid, from, w.steps[i])) << "waypoint " << i;
    from = w.steps[i];
  }
  // Under the first wall, found first, on top; under the second one next.
  EXPECT_EQ(w.stepcount, 3);
  // The waypoints lie on the free bottom row: (5,7) under the wall at x 4, then (11,7) under the
  // wall at x 10.
  EXPECT_EQ(w.steps[3], (Cell{5, 7}));
  EXPECT_EQ(w.steps[2], (Cell{11, 7}));
}

TEST_F(WallFollowPlannerTest, EnclosedWalkerGivesUpWhereItStands) {
  const WalkMap map = WalkMap::draw({
      ".......",
      ".###...",
      ".#s#..t",
      ".###...",
  });
  w.lookto = 3;
  EXPECT_EQ(plan(map.view(), map.mark('s'), map.mark('t')), PlanOutcome::gaveup);
  // The walled-in walker is sent to where it stands, and lookto 3 becomes 999.
  samplemaps::expectstopat(w, map.mark('s'), 999);
}

TEST_F(WallFollowPlannerTest, EntryFollowerLoopingTheWrongWayFacesTheStartDirection) {
  const WalkMap map = WalkMap::draw(samplemaps::kgivesup);
  w.startdirection = 2;
  EXPECT_EQ(plan(map.view(), map.mark('s'), map.mark('t')), PlanOutcome::gaveup);
  // Here the give-up faces the walker in startdirection 2 rather than 999.
  samplemaps::expectstopat(w, map.mark('s'), 2);
}

TEST_F(WallFollowPlannerTest, TargetsFarOffTheGridAreClampedAndThePlanEnds) {
  const WalkMap map;
  for (const Cell target : {Cell{500, -40}, Cell{-1000, 1000}, Cell{196, 98}}) {
    w = eng::WalkerPlan{};
    plan(map.view(), {10, 10}, target);
    // Even for targets far off the grid, the stack holds between 1 and maxsteps entries, and every
    // waypoint lies inside the grid.
    ASSERT_GE(w.stepcount, 1);
    ASSERT_LE(w.stepcount, eng::WalkerPlan::maxsteps);
    for (int i = 1; i <= w.stepcount; ++i)
      EXPECT_TRUE(eng::PlanGrid::inside(w.steps[i].x, w.steps[i].y)) << i;
  }
}

}  // namespace
