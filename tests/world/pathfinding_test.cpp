// The planner and the step chooser on the engine state: who leaves a footprint, cell sizes,
// and what is written back to the walker.
#include <gtest/gtest.h>

#include <string>

#include "state/mainvars.h"
#include "world/pathfinding.h"

namespace {

using eng::point;

// Fixture: two rooms with cleared walk maps, an ordinary definition 1 and a ghost definition 2,
// and walker instance 1 standing in the hall at cell (2,5).
class PathfindingTest : public ::testing::Test {
 protected:
  // SetUp also runs again inside the table test below, so each case starts from a fresh engine
  // state.
  void SetUp() override {
    eng::resetstate();
    eng::Engine& e = eng::state();
    e.walkcell = 8;
    // Cell size 8 on a single walk map and 4 on a double one; the double-map test checks
    // walkcellsize becomes 4.
    e.walkcelldouble = 4;
    e.roomcount = 2;
    e.rooms[1].name = "hall";
    e.rooms[2].name = "cellar";
    for (int r : {1, 2}) e.rooms[r].walkmap.fill(0, 0);
    e.characters[1].name = "bob";
    e.characters[2].name = "spook";
    e.characters[2].ghost = true;
    place(1, 1, "hall", 2, 5);
    // lastwalkto {-1,-1} means no stored plan yet, and lookto starts at 999 so a test can see
    // whether a plan overwrote it.
    e.roomchars[1].lastwalkto = {-1, -1};
    e.roomchars[1].lookto = 999;
  }
  // Puts instance k of definition def in room at the middle of cell (cx, cy).
  void place(int k, int def, const std::string& room, int cx, int cy) {
    eng::Engine& e = eng::state();
    eng::Rroomchar& rc = e.roomchars[k];
    rc.instance = "i" + std::to_string(k);
    rc.source = e.characters.get(def).name;
    rc.sourcenum = def;
    rc.iswhere = room;
    const int room_ = eng::walkerroom(room);
    // A room that walkerroom cannot find falls back to size 8. For cell (2,5) at size 8 the
    // position is ((2-0.5)*8, (5-0.5)*8) = (12, 36).
    const double size = room_ > 0 ? eng::roomcellsize(room_) : 8;
    rc.position = {static_cast<float>((cx - 0.5) * size), static_cast<float>((cy - 0.5) * size)};
  }
  const eng::Rroomchar& walker() { return eng::state().roomchars.get(1); }
};

TEST_F(PathfindingTest, WhoStandsInTheWay) {
  struct Case {
    const char* name;
    int k, def;
    const char* room;
    bool named;
    bool detour;
  };
  // Only a named instance of a non-ghost in the walker's own room forces a detour, including
  // instance 250; detour means more than one waypoint on the stack.
  const Case cases[] = {
      {"another instance", 4, 1, "hall", true, true},
      {"an instance beyond 127", 250, 1, "hall", true, true},
      {"a ghost", 4, 2, "hall", true, false},
      {"an instance in another room", 4, 1, "cellar", true, false},
      {"an instance with no name", 4, 1, "hall", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The blocker stands at cell (8,5), on row 5 between the walker at (2,5) and the target at
    // (14,5).
    place(c.k, c.def, c.room, 8, 5);
    if (!c.named) eng::state().roomchars[c.k].instance.clear();
    eng::findpath(1, 2, 5, 1, {14, 5});
    EXPECT_EQ(walker().stepcount > 1, c.detour);
    // Whether or not there is a detour, the bottom of the stack holds the target.
    EXPECT_EQ(walker().steps.get(1), (point{14, 5}));
    EXPECT_EQ(walker().lastwalkto, (point{14, 5}));
  }
}

TEST_F(PathfindingTest, DoubleWalkMapUsesItsCellSizeAndWiderFootprints) {
  eng::Engine& e = eng::state();
  e.rooms[1].doppelwalkmap = true;
  // The walker is placed again because the double map changes the cell size and so its position.
  place(1, 1, "hall", 2, 5);
  place(4, 1, "hall", 20, 5);  // blocks 17..23 on row 5 for the planner
  eng::findpath(1, 2, 5, 1, {17, 5});
  EXPECT_EQ(walker().walkto, (point{16, 5}));  // blocked target: the cell before the footprint
  EXPECT_EQ(walker().lookto, 999);
  EXPECT_EQ(e.walkcellsize, 4);
}

TEST_F(PathfindingTest, StepChooserPlansAChangedTargetAndStoresTheStack) {
  eng::Engine& e = eng::state();
  e.roomchars[1].walkto = {9, 5};
  point move{7, 7};
  // walkto (9,5) differs from lastwalkto {-1,-1}, so the chooser plans first; move starts at {7,7}
  // to show it is overwritten with the unit step right from (2,5).
  eng::calcnextstep(1, 2, 5, move, {9, 5});
  EXPECT_EQ(move, (point{1, 0}));
  EXPECT_EQ(walker().lastwalkto, (point{9, 5}));
  EXPECT_EQ(walker().stepcount, 1);
}

TEST_F(PathfindingTest, WalkerInNoRoomStays) {
  eng::Engine& e = eng::state();
  e.roomchars[1].iswhere = "nowhere";
  e.roomchars[1].walkto = {9, 5};
  point move{7, 7};
  // A room name that matches no room zeroes the move and stores no plan.
  eng::calcnextstep(1, 2, 5, move, {9, 5});
  EXPECT_EQ(move, (point{0, 0}));
  EXPECT_EQ(walker().lastwalkto, (point{-1, -1}));
}

TEST_F(PathfindingTest, DamagedStackCountMakesTheWalkerPlanAgain) {
  eng::Engine& e = eng::state();
  e.roomchars[1].walkto = e.roomchars[1].lastwalkto = {9, 5};
  // Counts below 1 or above the stack's size are treated as damaged, and the walker plans again
  // instead of reading the stack.
  for (int count : {-5, 256, 1 << 30}) {
    e.roomchars[1].stepcount = count;
    point move;
    eng::calcnextstep(1, 2, 5, move, {9, 5});
    EXPECT_EQ(move, (point{1, 0})) << count;
    EXPECT_EQ(walker().stepcount, 1) << count;
  }
}

TEST_F(PathfindingTest, PlansWithoutGettingNearerAreCountedAcrossCalls) {
  for (int i = 1; i <= 3; ++i) eng::findpath(1, 2, 5, 1, {14, 5});
  EXPECT_EQ(eng::state().planwatch.get(1).plans, 3);
  // From (3,5) the target is 11 cells away, one fewer than the 12 from (2,5), so the count
  // restarts and nearest becomes 11.
  eng::findpath(1, 3, 5, 1, {14, 5});  // one cell nearer: counting starts again
  EXPECT_EQ(eng::state().planwatch.get(1).plans, 1);
  EXPECT_EQ(eng::state().planwatch.get(1).nearest, 11);
}

TEST(WalkCellOf, CellsOfRoomCoordinates) {
  struct Case {
    float coordinate;
    double size;
    int cell;
  };
  // The cell is the coordinate divided by size, truncated toward zero, plus 1: -3/8 gives 0+1 = 1
  // and -9/8 gives -1+1 = 0. A zero size or a huge coordinate is clamped to plus or minus 1000000.
  const Case cases[] = {
      {0.0f, 8, 1},         {7.99f, 8, 1},          {8.0f, 8, 2},
      {60.0f, 8, 8},        {-3.0f, 8, 1},          {-9.0f, 8, 0},
      {100.0f, 0, 1000000}, {-100.0f, 0, -1000000}, {1e30f, 8, 1000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::walkcellof(c.coordinate, c.size), c.cell) << c.coordinate;
}

}  // namespace
