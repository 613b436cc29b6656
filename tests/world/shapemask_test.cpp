// The particle-area mask: the polygon fill on its own (even-odd, outline included, corners far
// outside), then the mask a room gets from its effect shapes and the query the particles use.
#include "world/shapemask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/mainvars.h"
#include "support/readstate.h"

namespace {

using eng::Bitmask;
using eng::point;

// The mask as rows of "#" (set) and "." (clear), one line a row.
std::string picture(const Bitmask& m) {
  std::string out;
  // The x loop is inner, so each output line is one row y; a failing EXPECT_EQ then shows the
  // whole mask.
  for (int y = 0; y < m.height(); ++y) {
    for (int x = 0; x < m.width(); ++x) out += m.get(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

// One fill case: the mask size, the corners handed to fillpolygon, and the expected result in
// picture()'s format.
struct FillCase {
  const char* name;
  int width, height;
  std::vector<point> corners;
  const char* expected;
};

// In the rectangle, columns 2 to 7 and rows 1 to 4 are set, so corner coordinates are inclusive.
// The triangle repeats corner (1,7) to make four corners, giving a zero-length edge. The far
// corners at plus and minus 2,000,000,000 are 4,000,000,000 apart, beyond a 32-bit int, yet the
// whole mask is expected set.
const FillCase kFills[] = {
    {"rectangle: the right and bottom edges are the outline's",
     10,
     6,
     {{2, 1}, {7, 1}, {7, 4}, {2, 4}},
     "..........\n"
     "..######..\n"
     "..######..\n"
     "..######..\n"
     "..######..\n"
     "..........\n"},
    {"triangle: the slanted edge closes the fill without a gap",
     9,
     9,
     {{1, 1}, {7, 1}, {1, 7}, {1, 7}},
     ".........\n"
     ".#######.\n"
     ".######..\n"
     ".#####...\n"
     ".####....\n"
     ".###.....\n"
     ".##......\n"
     ".#.......\n"
     ".........\n"},
    {"self-crossing quad: two lobes, the notches between them stay clear",
     9,
     9,
     {{0, 0}, {8, 8}, {8, 0}, {0, 8}},
     "#.......#\n"
     "##.....##\n"
     "###...###\n"
     "####.####\n"
     "#########\n"
     "####.####\n"
     "###...###\n"
     "##.....##\n"
     "#.......#\n"},
    {"all corners on one line: only the pen's pixels",
     6,
     3,
     {{0, 1}, {5, 1}, {2, 1}, {4, 1}},
     "......\n"
     "######\n"
     "......\n"},
    {"corners far outside: the whole mask, clipped",
     4,
     3,
     {{-2000000000, -2000000000},
      {2000000000, -2000000000},
      {2000000000, 2000000000},
      {-2000000000, 2000000000}},
     "####\n"
     "####\n"
     "####\n"},
    {"a shape wholly outside sets nothing",
     4,
     3,
     {{10, 10}, {20, 10}, {20, 20}, {10, 20}},
     "....\n"
     "....\n"
     "....\n"},
};

TEST(Fillpolygon, Pictures) {
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.name);
    // A fresh mask per case, so no pixels are left over from the case before.
    Bitmask m(c.width, c.height);
    eng::fillpolygon(m, c.corners);
    EXPECT_EQ(picture(m), c.expected);
  }
}

// A five-pointed star drawn in one stroke covers its middle twice: even-odd leaves it clear,
// while the points stay set.
TEST(Fillpolygon, EvenOddLeavesTheTwiceCoveredMiddleOfAStarClear) {
  Bitmask m(101, 101);
  // Corners in stroke order, each joined to the one two points further round the star; (50,50)
  // lies inside two overlapping triangles of the stroke.
  const std::vector<point> star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  eng::fillpolygon(m, star);
  EXPECT_FALSE(m.get(50, 50)) << "covered twice";
  EXPECT_TRUE(m.get(50, 15)) << "top point";
  EXPECT_TRUE(m.get(15, 38)) << "left point";
  EXPECT_TRUE(m.get(75, 80)) << "lower right point";
  EXPECT_FALSE(m.get(5, 80)) << "outside";
}

TEST(Fillpolygon, PixelsAlreadySetStaySet) {
  Bitmask m(6, 1);
  m.set(5, 0);
  // The fill only adds pixels: pixel 5 set beforehand survives, and the flat shape on row 0 from x
  // 0 to 1 sets just those two, giving "##...#".
  eng::fillpolygon(m, std::vector<point>{{0, 0}, {1, 0}, {1, 0}, {0, 0}});
  EXPECT_EQ(picture(m), "##...#\n");
}

// A room of 40 x 30 pixels with three effect shapes, all inactive until a case switches one on.
class RoomMask : public ::testing::Test {
 protected:
  void SetUp() override {
    // resetstate clears the engine's shared state, so a mask built by an earlier test cannot leak
    // in. Shape 1 spans 2..9 square, shape 2 spans 20..29 by 10..19, shape 3 spans 5..24 by 5..14,
    // and shapes 1 and 3 overlap over 5..9.
    eng::resetstate();
    room.name = "hall";
    room.width = 40;
    room.height = 30;
    shape(1, 2, {{2, 2}, {9, 2}, {9, 9}, {2, 9}}, false);
    shape(2, 2, {{20, 10}, {29, 10}, {29, 19}, {20, 19}}, false);
    shape(3, 2, {{5, 5}, {24, 5}, {24, 14}, {5, 14}}, false);
  }
  void shape(int i, int style, std::vector<point> corners, bool active = true) {
    eng::Rfxshape& f = room.fxshape[i];
    f.style = style;
    f.active = active;
    // The corners go into ecken at 1 to 4, so corners must hold at least four points; fxshape is
    // indexed from 1 as well.
    for (int k = 1; k <= 4; ++k) f.ecken[k] = corners[k - 1];
  }
  // The engine state where buildshapemask leaves its mask and flag.
  eng::Engine& s() { return eng::state(); }
  eng::Rroom room;
};

TEST_F(RoomMask, OnlyActiveParticleAreasMakeAMask) {
  struct Case {
    const char* name;
    bool active;
    int style;
    bool made;
  } cases[] = {{"active particle area", true, 2, true},
               {"inactive particle area", false, 2, false},
               {"active floor reflection", true, 0, false},
               {"active wall mirror", true, 1, false}};
  // Only style 2 counts; (5,5) lies in shape 1, and with no mask built the width stays 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    room.fxshape[1].active = c.active;
    room.fxshape[1].style = c.style;
    eng::buildshapemask(room);
    EXPECT_EQ(s().shapemaskcreated, c.made);
    EXPECT_EQ(eng::insideshape(5, 5), c.made);
    EXPECT_EQ(s().shapemask.width(), c.made ? 40 : 0);
  }
}

TEST_F(RoomMask, ShapesAddUpAndTheMaskIsClearElsewhere) {
  room.fxshape[1].active = true;
  room.fxshape[3].active = true;
  eng::buildshapemask(room);
  ASSERT_TRUE(s().shapemaskcreated);
  EXPECT_EQ(s().shapemask.height(), 30);
  EXPECT_TRUE(eng::insideshape(3, 3)) << "shape 1 only";
  EXPECT_TRUE(eng::insideshape(7, 7)) << "where shapes 1 and 3 overlap: still inside";
  EXPECT_TRUE(eng::insideshape(20, 12)) << "shape 3 only";
  EXPECT_FALSE(eng::insideshape(27, 17)) << "shape 2 is off";
  EXPECT_FALSE(eng::insideshape(35, 25));
  EXPECT_FALSE(eng::insideshape(-1, 3)) << "outside the room";
  // y 30 is one past the last row of a 30-pixel-high room.
  EXPECT_FALSE(eng::insideshape(3, 30)) << "outside the room";
}

TEST_F(RoomMask, ALoadReplacesTheMaskOfTheRoomBefore) {
  room.fxshape[1].active = true;
  eng::buildshapemask(room);
  room.fxshape[1].active = false;
  room.fxshape[2].active = true;
  // Each build starts over: shape 1's area is clear after the second build, and with nothing
  // active the third frees the mask.
  eng::buildshapemask(room);
  EXPECT_FALSE(eng::insideshape(3, 3));
  EXPECT_TRUE(eng::insideshape(25, 15));
  room.fxshape[2].active = false;
  eng::buildshapemask(room);
  EXPECT_FALSE(s().shapemaskcreated);
  EXPECT_FALSE(eng::insideshape(25, 15));
  EXPECT_TRUE(s().shapemask.empty()) << "freed";
}

// A broken game file's giant room gets no mask instead of taking all the memory.
TEST_F(RoomMask, ARoomTooBigForAMaskGetsNoneAndOneConsoleLine) {
  room.width = 2000000000;
  room.height = 2000000000;
  room.fxshape[1].active = true;
  eng::buildshapemask(room);
  EXPECT_FALSE(s().shapemaskcreated);
  EXPECT_FALSE(eng::insideshape(3, 3));
  // consolelines counts lines containing the text, so a repeated message would fail here.
  EXPECT_EQ(testing_support::consolelines("too big for a particle-area mask"), 1);
}

}  // namespace
