// The fx-shape passes on a recording canvas: which instances a floor reflection and a wall mirror
// show, in which order, and the mask that limits them to the shape's quad.
#include "render/fxshapepasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "render/rendertargets.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "support/casename.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

// Room 1 "hall" with walk cells of 10 pixels, characters at full size from row 2 on: an instance
// whose foot is at y stands in row y / 10. Every instance shows its own picture "cha<i>_body", so
// the texture drawn names the instance.
struct FxShapes : ::testing::Test {
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().canvas = &canvas;
    eng::markimageslotsfree();
    eng::Engine& s = st();
    s.gamewidth = 320;
    s.gameheight = 240;
    s.walkcell = 10;
    s.currentroom = 1;
    eng::Rroom& room = s.rooms[1];
    room.name = "hall";
    room.width = 320;
    room.height = 240;
    for (int k = 1; k <= 3; ++k) room.lightist[k] = 255;
    room.deepline1 = 1;
    room.deepline2 = 2;  // full size from row 2 on
    eng::Rcharacter& def = s.characters[1];
    for (int a = 1; a <= 36; ++a) {  // the mirror shows another animation than the scene
      def.width[a] = 20;
      def.height[a] = 20;
      def.middle[a] = {10, 20};
      def.frame[(a - 1) * 30 + 1] = {"body", "", "", 0, 0, 0, 0, -99, -99};
    }
    eng::createrendertargets();
  }
  void TearDown() override { plat::resetServices(); }
  eng::Engine& st() { return eng::state(); }

  // Instance i of the hall standing at walk-map row `row` (foot y = 10 × row).
  void place(int i, double row, const std::string& room = "hall") {
    eng::Rroomchar& rc = st().roomchars[i];
    rc.instance = "who" + std::to_string(i);
    rc.iswhere = room;
    rc.sourcenum = 1;
    rc.position = {float(20 + 2 * i), float(row * 10)};
    rc.aktion = 3;
    rc.startdirection = 3;
    for (int a = 1; a <= 36; ++a) rc.anipos[a] = 1;
    for (int k = 1; k <= 3; ++k) rc.lightist[k] = 255;
    rc.charzoom_ist = 100;
    eng::addimage(
        "cha" + std::to_string(i) + "_body",
        scratch.write("cha" + std::to_string(i) + ".png", testing_support::testpng(8, 8)));
  }
  // The instances drawn by a pass, in order, and whether each hung upside down.
  std::vector<int> drawn(void (*pass)(), std::vector<bool>* hanging = nullptr) {
    canvas.clearCalls();
    pass();
    std::vector<int> out;
    for (const auto& m : canvas.callsOf("texmap")) {
      const std::string& key = m.imagekey;
      out.push_back(std::stoi(key.substr(3, key.find('_') - 3)));
      if (hanging) hanging->push_back(m.corners[2].y < m.corners[0].y);
    }
    return out;
  }
  eng::Rfxshape& shape(int k) { return st().rooms[1].fxshape[k]; }

  plat::RecordingCanvas canvas;
  testing_support::TempDir scratch;
};

struct DepthRowCase {
  std::string name;
  long double v;
  int floor, mirror;
};

struct DepthRows : ::testing::TestWithParam<DepthRowCase> {};

TEST_P(DepthRows, FloorRoundsHalvesDownMirrorToEven) {
  EXPECT_EQ(eng::floorrow(GetParam().v), GetParam().floor);
  EXPECT_EQ(eng::mirrorrow(GetParam().v), GetParam().mirror);
}

INSTANTIATE_TEST_SUITE_P(Rows, DepthRows,
                         ::testing::ValuesIn(std::vector<DepthRowCase>{
                             {"threeAndAHalf", 3.5L, 3, 4},
                             {"twoAndAHalf", 2.5L, 2, 2},
                             {"belowHalf", 3.4L, 3, 3},
                             {"aboveHalf", 3.6L, 4, 4},
                             {"aboveTheFirstRow", 0.2L, 1, 1},
                             {"negative", -5, 1, 1},
                             {"lastRowHalf", 48.5L, 48, 48},
                             {"beyondTheRows", 49.5L, 49, 49}}),
                         testing_support::NameFrom<&DepthRowCase::name>{});

// Row by row from the back; in a row by the unrounded depth, equal depths in index order; other
// rooms and rows beyond 48 not at all.
TEST_F(FxShapes, FloorReflectionsByRowThenDepth) {
  place(1, 5.2);
  place(2, 4.8);
  place(3, 5.0);
  place(4, 2.0);
  place(5, 3.0, "cellar");
  place(6, 50);
  place(7, 3.5);  // row 3, not 4
  place(8, 2.6);  // row 3, higher on the screen than 7
  place(9, 5.0);
  std::vector<bool> hanging;
  EXPECT_EQ(drawn(eng::fxcharsdepth0, &hanging), (std::vector<int>{4, 8, 7, 2, 3, 9, 1}));
  for (bool h : hanging) EXPECT_TRUE(h) << "a floor reflection hangs upside down";
  EXPECT_EQ(st().drawchar, &st().roomchars[1]);
}

// Only rows at or in front of the mirror's middle line, the deepest first, a row in index
// order; 3.5 counts as row 4 here.
TEST_F(FxShapes, WallMirrorFromItsMiddleLineDeepestFirst) {
  shape(2) = {};
  shape(2).active = true;
  shape(2).style = 1;
  shape(2).middle = 20;
  st().fxshapeslot = 2;
  place(1, 25);
  place(2, 20);
  place(3, 19.4);
  place(4, 30);
  place(5, 24.6);
  place(6, 49);
  EXPECT_EQ(drawn(eng::fxcharsdepth1), (std::vector<int>{4, 1, 5, 2}));
  shape(2).middle = 4;
  for (int i = 1; i <= 6; ++i) st().roomchars[i] = {};
  place(1, 3.5);
  place(2, 3.4);
  EXPECT_EQ(drawn(eng::fxcharsdepth1), (std::vector<int>{1}));
}

// The mask is opaque over the game area and open inside the quads asked for, moved by the
// room's scroll.
TEST_F(FxShapes, MaskOpensTheShapesOfTheSlotAndStyle) {
  st().rooms[1].position = {30, 5};
  for (int k = 1; k <= 3; ++k) {
    shape(k).active = true;
    shape(k).style = k == 3 ? 1 : 0;
    for (int c = 1; c <= 4; ++c) shape(k).ecken[c] = {100 * k + c, 10 * c};
  }
  struct Case {
    int slot, style;
    std::vector<int> opened;
  } cases[] = {{2, 0, {2}}, {4, 0, {1, 2}}, {3, 1, {3}}, {3, 0, {}}, {4, 1, {3}}};
  for (const Case& c : cases) {
    st().fxshapeslot = c.slot;
    st().fxshapestyle = c.style;
    canvas.clearCalls();
    eng::fxshapemask();
    auto fills = canvas.callsOf("fillquad");
    ASSERT_EQ(fills.size(), c.opened.size() + 1) << c.slot << "/" << c.style;
    EXPECT_EQ(fills[0].blend, plat::BlendMode::normal);
    EXPECT_EQ(fills[0].colours[0], 0xFF000000u);
    EXPECT_FLOAT_EQ(fills[0].corners[2].x, 320);
    EXPECT_FLOAT_EQ(fills[0].corners[2].y, 240);
    for (size_t n = 0; n < c.opened.size(); ++n) {
      const auto& f = fills[n + 1];
      EXPECT_EQ(f.blend, plat::BlendMode::eraser);
      EXPECT_EQ(f.colours[0], 0xFFFFFFFFu);
      for (int corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(f.corners[size_t(corner)].x, float(100 * c.opened[n] + corner + 1 - 30));
        EXPECT_FLOAT_EQ(f.corners[size_t(corner)].y, float(10 * (corner + 1) - 5));
      }
    }
  }
  shape(2).active = false;
  st().fxshapeslot = 2;
  st().fxshapestyle = 0;
  canvas.clearCalls();
  eng::fxshapemask();
  EXPECT_EQ(canvas.callsOf("fillquad").size(), 1u) << "an inactive shape stays masked";
}

TEST_F(FxShapes, MaskIsAppliedThroughTheEraser) {
  st().frameparity = 1;
  canvas.clearCalls();
  eng::fxmaskapply();
  auto maps = canvas.callsOf("texmap");
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].source.index, st().fxmasktarget);  // build slot at parity 1
  EXPECT_EQ(maps[0].blend, plat::BlendMode::eraser);
  EXPECT_EQ(maps[0].colours[0], 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(maps[0].srcrect.w, 320);
  EXPECT_FLOAT_EQ(maps[0].corners[2].x, 320);
  EXPECT_FLOAT_EQ(maps[0].corners[2].y, 240);
}

}  // namespace
