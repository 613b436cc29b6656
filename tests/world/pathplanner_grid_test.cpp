// The planner's grid, its directions and the straight line both planners and the walker share.
#include <gtest/gtest.h>

#include <memory>

#include "support/walkmaps.h"
#include "world/pathplanner_grid.h"
#include "world/walkstep.h"

namespace {

using eng::Cell;
using testing_support::WalkMap;

// Directions 1 to 8 run clockwise from up (0,-1) to up-left (-1,-1). Values one lap out, such as
// 9, 11, 0 and -1, map back into 1 to 8, while 17 and -8 fail.
TEST(PlannerDirections, DeltaOfEachDirectionWrapsOnceAndLeavesOthersAlone) {
  struct Case {
    int dir;
    bool ok;
    Cell delta;
  };
  const Case cases[] = {
      {1, true, {0, -1}},  {2, true, {1, -1}},  {3, true, {1, 0}},   {4, true, {1, 1}},
      {5, true, {0, 1}},   {6, true, {-1, 1}},  {7, true, {-1, 0}},  {8, true, {-1, -1}},
      {9, true, {0, -1}},  {11, true, {1, 0}},  {0, true, {-1, -1}}, {-1, true, {-1, 0}},
      {17, false, {7, 7}}, {-8, false, {7, 7}},
  };
  for (const Case& c : cases) {
    // out is seeded with {7,7} so a failed call can be seen leaving it untouched.
    Cell out{7, 7};
    EXPECT_EQ(eng::dirtodelta(c.dir, out), c.ok) << c.dir;
    EXPECT_EQ(out, c.delta) << c.dir;
  }
}

// deltatodir inverts dirtodelta for the eight unit steps, and returns its third argument for a
// zero step or a longer one such as (2,0).
TEST(PlannerDirections, DirectionOfAStepOrTheDefault) {
  for (int d = 1; d <= 8; ++d) {
    Cell step;
    eng::dirtodelta(d, step);
    EXPECT_EQ(eng::deltatodir(step.x, step.y, 0), d);
  }
  EXPECT_EQ(eng::deltatodir(0, 0, 42), 42);
  EXPECT_EQ(eng::deltatodir(2, 0, 42), 42);
}

class PlanGridTest : public ::testing::Test {
 protected:
  std::unique_ptr<eng::PlanGrid> grid = std::make_unique<eng::PlanGrid>();
};

TEST_F(PlanGridTest, RingAroundTheMapAndEverythingOutsideTheGridBlocked) {
  const WalkMap empty;
  grid->build(empty.view());
  // An empty map is free on cells 1 to 192 by 1 to 96. The ring at x 0 and 193 and at y 0 and 97
  // is blocked.
  EXPECT_FALSE(grid->blocked(1, 1));
  EXPECT_FALSE(grid->blocked(192, 96));
  for (const Cell ring :
       {Cell{0, 5}, Cell{193, 5}, Cell{5, 0}, Cell{5, 97}, Cell{0, 0}, Cell{193, 97}})
    EXPECT_TRUE(grid->blocked(ring)) << ring.x << "," << ring.y;
  // Beyond the ring the margin is free, and beyond the grid everything is blocked.
  EXPECT_FALSE(grid->blocked(-2, 50));
  EXPECT_FALSE(grid->blocked(197, 99));
  // The grid's x range ends at -2 and 197, and its y range reaches 99; cells past that report
  // blocked.
  EXPECT_TRUE(grid->blocked(-3, 50));
  EXPECT_TRUE(grid->blocked(198, 50));
  EXPECT_TRUE(grid->blocked(5, 100));
}

TEST_F(PlanGridTest, SmallerMapLeavesTheRestOfTheRoomBlocked) {
  const WalkMap small(20, 10);
  grid->build(small.view());
  // Cells that lie inside the room but outside a smaller map stay blocked.
  EXPECT_FALSE(grid->blocked(20, 10));
  EXPECT_TRUE(grid->blocked(21, 10));
  EXPECT_TRUE(grid->blocked(20, 11));
}

TEST_F(PlanGridTest, FootprintsOfSingleAndDoubleWalkMaps) {
  // Planner footprints: 3 cells on a single map; 7 on the row and 5 on the rows beside it on a
  // double map. The step chooser keeps a smaller berth there: 5 and 3.
  struct Case {
    bool doppel;
    int dx, dy;
    bool planner, chooser;
  };
  const Case cases[] = {
      {false, 0, 0, true, true},   {false, 1, 0, true, true},   {false, -1, 0, true, true},
      {false, 2, 0, false, false}, {false, 0, 1, false, false}, {false, 0, -1, false, false},
      {true, 3, 0, true, false},   {true, -3, 0, true, false},  {true, 2, 0, true, true},
      {true, 4, 0, false, false},  {true, 2, 1, true, false},   {true, -2, -1, true, false},
      {true, 1, 1, true, true},    {true, -1, -1, true, true},  {true, 3, 1, false, false},
      {true, 0, 2, false, false},
  };
  const WalkMap empty;
  const Cell at{50, 40};
  // Each case builds the grid again from a view with a single footprint centred at (50,40), then
  // probes the planner grid and the step chooser at the same offset.
  for (const Case& c : cases) {
    eng::WalkView view = empty.view();
    view.doppelwalkmap = c.doppel;
    view.footprints[0] = {5, at};
    view.footprintcount = 1;
    grid->build(view);
    const Cell probe{at.x + c.dx, at.y + c.dy};
    EXPECT_EQ(grid->blocked(probe), c.planner) << c.doppel << " " << c.dx << "," << c.dy;
    EXPECT_EQ(eng::stepblocked(view, probe), c.chooser) << c.doppel << " " << c.dx << "," << c.dy;
  }
}

TEST_F(PlanGridTest, FootprintsFarOutsideTheRoomStayOffTheGridAndNothingSurvivesARebuild) {
  const WalkMap empty;
  eng::WalkView view = empty.view();
  view.footprints[0] = {1, {196, 50}};
  view.footprints[1] = {2, {1000000, -1000000}};
  view.footprints[2] = {3, {-2, -2}};
  view.footprintcount = 3;
  grid->build(view);
  // The 3-cell footprint at (196,50) reaches 197 in the margin, the one at (-2,-2) reaches
  // (-1,-2), and the one a million cells out marks nothing.
  EXPECT_TRUE(grid->blocked(197, 50));
  EXPECT_TRUE(grid->blocked(-1, -2));
  // A rebuild without footprints clears every mark the earlier build left.
  grid->build(empty.view());
  EXPECT_FALSE(grid->blocked(197, 50));
  EXPECT_FALSE(grid->blocked(-1, -2));
}

TEST_F(PlanGridTest, StraightLineRecordsWhereItEntersAndLeavesObstacles) {
  // Row 2: two walls on the way; the line runs straight through both.
  const WalkMap map = WalkMap::draw({
      "..........",
      "s..#..##.t",
      "..........",
  });
  grid->build(map.view());
  eng::TraceLog log;
  eng::tracethrough(*grid, map.mark('s'), map.mark('t'), log);
  ASSERT_TRUE(log.hasentry);
  // The entry is the last free cell before the first wall, (3,2). Each exit is the first free cell
  // after a wall: (5,2) after x 4 and (9,2) after x 7 to 8.
  EXPECT_EQ(log.entry, (Cell{3, 2}));
  EXPECT_EQ(log.entrydir, 3);  // heading right
  ASSERT_EQ(log.exitcount, 2);
  EXPECT_EQ(log.exits[0].cell, (Cell{5, 2}));
  EXPECT_EQ(log.exits[1].cell, (Cell{9, 2}));
  EXPECT_EQ(log.exits[1].dir, 7);  // back the way it came: left
  EXPECT_FALSE(eng::lineclear(*grid, map.mark('s'), map.mark('t')));
}

TEST_F(PlanGridTest, StraightLineBendsAroundACornerBeforeItGivesUp) {
  // From s the diagonal is blocked: the line goes down first, then on diagonally.
  const WalkMap map = WalkMap::draw({
      "s....",
      ".#...",
      "....t",
  });
  grid->build(map.view());
  EXPECT_TRUE(eng::lineclear(*grid, map.mark('s'), map.mark('t')));
  // linestep takes the blocked test as a callable, so the same line can run against the planner
  // grid or another blocked test.
  const auto step =
      eng::linestep(map.mark('s'), map.mark('t'), [&](Cell c) { return grid->blocked(c); });
  EXPECT_TRUE(step.free);
  // The diagonal step from (1,1) would land on the wall at (2,2), so the first step is the side
  // step down, (0,1).
  EXPECT_EQ(step.d, (Cell{0, 1}));
}

TEST_F(PlanGridTest, SightLinesAnswerAsTheStraightLineDoes) {
  // Every cell of the grid, from starts inside, on the edge and in the margin of seeded maps.
  auto sight = std::make_unique<eng::SightLines>();
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const auto kind = static_cast<testing_support::MapKind>(seed % 3);
    // Starts include a seeded cell inside the room, the corner (1,1), the margin cell (-2,99) and
    // (300,5) beyond the grid. The targets sweep one cell past every grid edge.
    const WalkMap map = testing_support::makemap(kind, seed, static_cast<int>(seed * 3 % 36));
    grid->build(map.view());
    for (const Cell from :
         {Cell{1 + static_cast<int>(seed * 37 % 192), 1 + static_cast<int>(seed * 11 % 96)},
          Cell{1, 1}, Cell{-2, 99}, Cell{300, 5}}) {
      // reset must be called with each new start before clear is asked. Any answer that differs
      // from lineclear adds one to differ.
      sight->reset(from);
      int differ = 0;
      for (int x = eng::PlanGrid::xlo - 1; x <= eng::PlanGrid::xhi + 1; ++x)
        for (int y = eng::PlanGrid::ylo - 1; y <= eng::PlanGrid::yhi + 1; ++y)
          differ += sight->clear(*grid, {x, y}) != eng::lineclear(*grid, from, {x, y});
      EXPECT_EQ(differ, 0) << "seed " << seed << " from (" << from.x << "," << from.y << ")";
    }
  }
}

}  // namespace
