// Hundreds of seeded maps: random clutter of 0 to 35 %, rooms with furniture islands and
// serpentine corridors, some with other instances standing about. Every plan ends and stays on the
// grid, every stack stays within its 255 entries, and a walker stepped tick by tick reaches every
// target it can reach, in a number of ticks bounded by the shortest route, and stops for those it
// cannot. The bound, four times the shortest route plus 50 ticks, leaves room for the engine
// planner's detours: across 9000 walks the slowest took 3.5 times (shortest + 10).
#include <gtest/gtest.h>

#include <memory>

#include "support/walkmaps.h"
#include "world/pathplanner_guarded.h"
#include "world/walkstep.h"

namespace {

using eng::Cell;
using testing_support::MapKind;
using testing_support::WalkMap;

constexpr int kmaps = 300;

// Every third errand walls its target in, so that some targets cannot be reached.
void wallin(WalkMap& map, Cell t) {
  for (int x = t.x - 2; x <= t.x + 2; ++x)
    for (int y = t.y - 2; y <= t.y + 2; ++y)
      if (std::max(std::abs(x - t.x), std::abs(y - t.y)) == 2) map.set(x, y, true);
}

struct Tally {
  int reachable = 0, unreachable = 0;
};

class PlannerProperty : public ::testing::TestWithParam<MapKind> {
 protected:
  std::unique_ptr<eng::GuardedPlanner> guarded = std::make_unique<eng::GuardedPlanner>();
  std::unique_ptr<eng::WallFollowPlanner> wallfollow = std::make_unique<eng::WallFollowPlanner>();
  std::unique_ptr<eng::PlanGrid> grid = std::make_unique<eng::PlanGrid>();
};

TEST_P(PlannerProperty, WalkersReachWhatTheyCanAndStopOtherwise) {
  Tally tally;
  for (uint32_t seed = 1; seed <= kmaps / 3; ++seed) {
    WalkMap map = testing_support::makemap(GetParam(), seed, static_cast<int>(seed % 36));
    int n = 0;
    for (const auto& e : testing_support::errands(map, seed * 31, 3)) {
      if (++n % 3 == 0) wallin(map, e.target);
      eng::WalkView view = map.view();
      // Other instances stand about on every other map, on every fourth one with half-size cells.
      if (seed % 2 == 1) testing_support::crowd(view, seed, seed % 4 == 1);
      grid->build(view);
      if (eng::stepblocked(view, e.start) || grid->blocked(e.target)) continue;
      const double shortest =
          testing_support::lengthto(testing_support::shortestlengths(view, e.start), e.target);
      SCOPED_TRACE(::testing::Message()
                   << testing_support::kindname(GetParam()) << " seed " << seed << " (" << e.start.x
                   << "," << e.start.y << ")->(" << e.target.x << "," << e.target.y << ")");
      const int bound = shortest >= 0 ? static_cast<int>(4 * shortest) + 50 : 2000;
      const auto r = testing_support::walk(view, *guarded, e.start, e.target, bound);
      EXPECT_FALSE(r.leftmap);
      EXPECT_FALSE(r.stackoverflow);
      EXPECT_FALSE(r.offgrid);
      EXPECT_TRUE(r.stopped) << "still walking after " << r.ticks << " ticks";
      EXPECT_EQ(r.arrived, shortest >= 0);
      ++(shortest >= 0 ? tally.reachable : tally.unreachable);
      // The engine's planner alone may fail or circle, but never leaves the grid or the stack.
      const auto f = testing_support::walk(view, *wallfollow, e.start, e.target, bound);
      EXPECT_FALSE(f.leftmap);
      EXPECT_FALSE(f.stackoverflow);
      EXPECT_FALSE(f.offgrid);
    }
  }
  EXPECT_GT(tally.reachable, kmaps / 3);
  EXPECT_GT(tally.unreachable, kmaps / 30);
}

INSTANTIATE_TEST_SUITE_P(Maps, PlannerProperty,
                         ::testing::Values(MapKind::clutter, MapKind::islands, MapKind::serpentine),
                         [](const auto& info) { return testing_support::kindname(info.param); });

}  // namespace
