// The planner the engine walks with: the engine's own routes where they work, the shortest
// route where they give up on a reachable target or a walker goes round in circles.
#include <gtest/gtest.h>

#include <memory>

#include "support/walkmaps.h"
#include "world/samplemaps.h"
#include "world/pathplanner_guarded.h"

namespace {

using eng::Cell;
using eng::PlanOutcome;
using testing_support::WalkMap;

class GuardedPlannerTest : public ::testing::Test {
 protected:
  PlanOutcome plan(eng::PathPlanner& planner, const WalkMap& map, eng::WalkerPlan& w) {
    w.walkto = map.mark('t');
    return eng::findpath(map.view(), w, map.mark('s'), map.mark('t'), planner, *grid);
  }
  std::unique_ptr<eng::GuardedPlanner> guarded = std::make_unique<eng::GuardedPlanner>();
  std::unique_ptr<eng::WallFollowPlanner> wallfollow = std::make_unique<eng::WallFollowPlanner>();
  std::unique_ptr<eng::AstarPlanner> astar = std::make_unique<eng::AstarPlanner>();
  std::unique_ptr<eng::PlanGrid> grid = std::make_unique<eng::PlanGrid>();
};

TEST_F(GuardedPlannerTest, GivingUpOnAReachableTargetTakesTheShortestRoute) {
  const WalkMap map = WalkMap::draw(samplemaps::kgivesup);
  eng::WalkerPlan w;
  w.startdirection = 2;
  EXPECT_EQ(plan(*guarded, map, w), PlanOutcome::found);
  EXPECT_EQ(w.walkto, map.mark('t'));
  EXPECT_EQ(w.lastwalkto, map.mark('t'));
  EXPECT_EQ(w.lookto, 999);  // not the facing the engine's planner gave up with
  const auto r = testing_support::walk(map.view(), *guarded, map.mark('s'), map.mark('t'), 100);
  EXPECT_TRUE(r.arrived);
}

TEST_F(GuardedPlannerTest, UnreachableTargetKeepsTheEnginesGiveUp) {
  const WalkMap map = WalkMap::draw({
      "s..#.....",
      "...#.###.",
      "...#.#t#.",
      "...#.###.",
  });
  eng::WalkerPlan engine, walked;
  plan(*wallfollow, map, engine);
  EXPECT_EQ(plan(*guarded, map, walked), PlanOutcome::gaveup);
  samplemaps::expectstopat(walked, engine.walkto, engine.lookto);
}

TEST_F(GuardedPlannerTest, RoutesTheEnginesPlannerFindsStayAsTheyAre) {
  const WalkMap map = WalkMap::draw(samplemaps::kwallacross);
  eng::WalkerPlan engine, walked;
  plan(*wallfollow, map, engine);
  EXPECT_EQ(plan(*guarded, map, walked), PlanOutcome::found);
  samplemaps::expectsamestack(walked, engine);
}

TEST_F(GuardedPlannerTest, WalkerGoingRoundInCirclesGetsTheShortestRoute) {
  const WalkMap map = WalkMap::draw(samplemaps::kwallacross);
  eng::WalkerPlan shortest, engine, circling;
  plan(*astar, map, shortest);
  plan(*wallfollow, map, engine);
  ASSERT_NE(shortest.steps[2], engine.steps[2]);  // the two planners differ here
  circling.watch = {map.mark('t'), 9, eng::kreplanlimit};
  plan(*guarded, map, circling);
  samplemaps::expectsamestack(circling, shortest);
}

TEST_F(GuardedPlannerTest, WalkersThatWouldGoRoundInCirclesForEverArrive) {
  // Found by search among crowded seeded maps: without the watch on repeated plans each of
  // these walkers is still walking after 3000 ticks.
  struct Case {
    testing_support::MapKind kind;
    uint32_t seed;
    Cell start, target;
  };
  const Case cases[] = {
      {testing_support::MapKind::clutter, 2331, {137, 3}, {149, 8}},
      {testing_support::MapKind::clutter, 2295, {127, 79}, {158, 88}},
      {testing_support::MapKind::serpentine, 4808, {1, 28}, {76, 6}},
      {testing_support::MapKind::clutter, 5424, {102, 71}, {180, 50}},
  };
  for (const Case& c : cases) {
    const WalkMap map = testing_support::makemap(c.kind, c.seed, static_cast<int>(c.seed % 36));
    eng::WalkView view = map.view();
    testing_support::crowd(view, c.seed, c.seed % 2 == 1);
    const auto r = testing_support::walk(view, *guarded, c.start, c.target, 3000);
    EXPECT_TRUE(r.arrived) << c.seed << " after " << r.ticks << " ticks";
  }
}

TEST(GoesRoundInCircles, CountsPlansSinceTheWalkerLastGotNearer) {
  struct Plan {
    Cell start, target;
    bool circling;
    int plans;
  };
  // kreplanlimit is 4: the fifth plan without getting nearer is one too many.
  const Plan plans[] = {
      {{1, 1}, {20, 1}, false, 1}, {{2, 1}, {20, 1}, false, 1},  // nearer: counts from 1
      {{2, 5}, {20, 1}, false, 2}, {{1, 1}, {20, 1}, false, 3},  // no nearer than 18
      {{2, 3}, {20, 1}, false, 4}, {{2, 1}, {20, 1}, true, 5},
      {{3, 1}, {20, 1}, false, 1},  // nearer again
      {{3, 1}, {30, 9}, false, 1},  // a new target
  };
  eng::PlanWatch watch;
  for (const Plan& p : plans) {
    EXPECT_EQ(eng::goesroundincircles(watch, p.start, p.target), p.circling);
    EXPECT_EQ(watch.plans, p.plans);
  }
}

}  // namespace
