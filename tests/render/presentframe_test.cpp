// The present pass on a recording canvas: where the finished frame lands in the window, with
// zoom, flip, mirror, glow, motion blur, the overlay and the letterbox bars.
#include "render/presentframe.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "platform/doubles/canvasrecord.h"
#include "render/rendertargets.h"
#include "state/mainvars.h"
#include "platform/registry.h"
#include "state/statenames.h"
#include "support/casename.h"

namespace {

// A fresh game in play, faded in, its 640 × 480 picture shown in the view (240, 0)-(1680, 1080)
// of a 1920 × 1080 window, drawn on the given canvas.
void startpresentedgame(plat::Canvas* canvas) {
  eng::resetstate();
  plat::resetServices();
  plat::services().canvas = canvas;
  eng::Engine& s = eng::state();
  s.gamewidth = 640;
  s.gameheight = 480;
  s.monitorwidth = 1920;
  s.monitorheight = 1080;
  s.viewrect = {240, 0, 1680, 1080};
  s.gamestate = eng::kIngame;
  s.fadestate = eng::kFadeFull;
  s.effects.zoomist = 100;
  s.effects.druggedrest = true;
  eng::createrendertargets();
}

struct Present : ::testing::Test {
  void SetUp() override {
    rec = &canvas;
    startpresentedgame(rec);
    rec->clearCalls();
  }
  void TearDown() override { plat::resetServices(); }
  plat::RecordingCanvas canvas{nullptr, std::array<int, 2>{1920, 1080}};
  eng::Engine& st() { return eng::state(); }

  std::vector<plat::CanvasCall> present() {
    rec->clearCalls();
    rec->beginScreen();
    eng::presentframe();
    rec->endScreen();
    return rec->callsOf("texmap");
  }
  static plat::Quad quad(float l, float t, float r, float b) {
    return {{{l, t}, {r, t}, {r, b}, {l, b}}};
  }
  static void expectquad(const plat::Quad& q, const plat::Quad& want) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(q[k].x, want[k].x) << "corner " << k;
      EXPECT_FLOAT_EQ(q[k].y, want[k].y) << "corner " << k;
    }
  }
  plat::RecordingCanvas* rec = nullptr;
};

TEST_F(Present, PictureThenOverlayThenBarsInTheView) {
  auto maps = present();
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0].source.index, st().frametarget);  // parity 0: the finished slot
  expectquad(maps[0].corners, quad(240, 0, 1680, 1080));
  EXPECT_EQ(maps[1].source.index, st().overlaytarget);
  auto bars = rec->callsOf("fillquad");
  ASSERT_EQ(bars.size(), 2u);
  expectquad(bars[0].corners, quad(0, 0, 240, 1080));
  // The right bar is 10 pixels wider than the left one.
  expectquad(bars[1].corners, quad(1680, 0, 1680 + 250, 1080));
}

TEST_F(Present, OutsideTheGameOnlyThePlainPicture) {
  st().gamestate = eng::kLoading;
  auto maps = present();
  ASSERT_EQ(maps.size(), 1u);
  expectquad(maps[0].corners, quad(240, 0, 1680, 1080));
  EXPECT_TRUE(rec->callsOf("fillquad").empty());
  st().effects.flipon = true;
  EXPECT_TRUE(present().empty());
}

TEST_F(Present, ZoomOnTheCentreShowsTheMiddleQuarter) {
  st().viewrect = {0, 0, 640, 480};
  st().monitorwidth = 640;
  st().monitorheight = 480;
  st().effects.zoomist = 200;
  st().effects.zoomx = 320;
  st().effects.zoomy = 240;
  auto maps = present();
  ASSERT_FALSE(maps.empty());
  expectquad(maps[0].corners, quad(-320, -240, 960, 720));
  expectquad(maps[1].corners, quad(0, 0, 640, 480));  // the overlay is never zoomed
}

TEST_F(Present, FlipAndMirrorTurnThePictureButNotTheOverlay) {
  st().effects.flipon = true;
  st().effects.mirroron = true;
  auto maps = present();
  ASSERT_EQ(maps.size(), 2u);
  plat::Quad q = maps[0].corners;
  EXPECT_FLOAT_EQ(q[0].x, 1680);
  EXPECT_FLOAT_EQ(q[0].y, 1080);
  EXPECT_FLOAT_EQ(q[2].x, 240);
  EXPECT_FLOAT_EQ(q[2].y, 0);
  expectquad(maps[1].corners, quad(240, 0, 1680, 1080));
}

TEST_F(Present, PixelateStretchesTheSmallCopy) {
  st().effects.bluron = true;
  st().effects.blurlevel = 3;
  auto maps = present();
  ASSERT_FALSE(maps.empty());
  EXPECT_EQ(maps[0].source.index, st().blurtarget3);
  EXPECT_FLOAT_EQ(maps[0].srcrect.w, 80);
  EXPECT_FLOAT_EQ(maps[0].srcrect.h, 60);
}

TEST_F(Present, GlowCopiesByStyle) {
  struct Case {
    int style;
    size_t copies;
    plat::BlendMode blend;
  } cases[] = {{1, 6, plat::BlendMode::add},
               {2, 3, plat::BlendMode::invmultiply},
               {3, 6, plat::BlendMode::normal},
               {4, 2, plat::BlendMode::multiply},
               {5, 2, plat::BlendMode::srccoloradd}};
  for (const Case& c : cases) {
    st().effects.bloomstyle = c.style;
    st().effects.bloomist = 0.5;
    st().effects.bloomalpha = 40u << 24;
    auto maps = present();
    ASSERT_EQ(maps.size(), c.copies + 2) << c.style;
    const auto& first = maps[1];
    EXPECT_EQ(first.blend, c.blend) << c.style;
    EXPECT_EQ(first.colours[0], (20u << 24) | 0xFFFFFFu);
    EXPECT_FLOAT_EQ(first.corners[0].x, 240 - 4);
    EXPECT_FLOAT_EQ(maps[c.copies].corners[2].y, 1080 + 4.0f * c.copies);
  }
}

TEST_F(Present, GlowOfAlphaAbove127KeepsItsAlpha) {
  st().effects.bloomstyle = 1;
  st().effects.bloomist = 1.0;
  st().effects.bloomalpha = 200u << 24;
  auto maps = present();
  ASSERT_GT(maps.size(), 2u);
  EXPECT_EQ(maps[1].colours[0] >> 24, 200u);
}

TEST_F(Present, MotionBlurDrawsTheFourOlderSnapshotsOldestLast) {
  eng::Reffects& fx = st().effects;
  fx.motionbluron = true;
  fx.motionblurcount = 11;
  fx.motionblurslot = 3;  // written next: the oldest
  fx.motionbluralpha = 0x80000000u;
  fx.druggedrest = false;
  for (int s = 1; s <= 5; ++s) fx.motionblurcorners[s][1] = {s, 0};
  auto maps = present();
  ASSERT_EQ(maps.size(), 6u);
  int snap = st().snapshottarget;
  std::vector<int> slots;
  for (int n = 1; n <= 4; ++n) {
    slots.push_back(maps[n].source.index - snap + 1);
    EXPECT_EQ(maps[n].colours[0], 0x80FFFFFFu);
  }
  EXPECT_EQ(slots, (std::vector<int>{1, 5, 4, 3}));
  EXPECT_FLOAT_EQ(maps[1].corners[0].x, 240 - 1);  // slot 1's corners
}

TEST_F(Present, NegativeFillsTheViewAndInvertsThePicture) {
  st().effects.negativon = true;
  auto maps = present();
  auto fills = rec->callsOf("fillquad");
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].colours[0], 0xFFFFFFFFu);
  EXPECT_EQ(maps[0].blend, plat::BlendMode::invmultiply);
  st().fadestate = eng::kFadeEmpty;
  EXPECT_EQ(present()[0].blend, plat::BlendMode::normal);
}

}  // namespace

namespace {

// ---- the picture's corners ----

struct CornerCase {
  std::string name;
  int corner;  // 1 top left .. 4 bottom left
  plat::Quad want;
};

struct WobblingCorner : Present, ::testing::WithParamInterface<CornerCase> {};

// An offset of (3, 5) on one corner pushes that corner outwards (left or right by 3, up or down
// by 5) and leaves the other three where they were.
TEST_P(WobblingCorner, PushesItsCornerOutwards) {
  st().effects.druggedist[GetParam().corner] = {3, 5};
  auto maps = present();
  ASSERT_EQ(maps.size(), 2u);
  expectquad(maps[0].corners, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, WobblingCorner,
    ::testing::ValuesIn(std::vector<CornerCase>{
        {"topLeft", 1, {{{237, -5}, {1680, 0}, {1680, 1080}, {240, 1080}}}},
        {"topRight", 2, {{{240, 0}, {1683, -5}, {1680, 1080}, {240, 1080}}}},
        {"bottomRight", 3, {{{240, 0}, {1680, 0}, {1683, 1085}, {240, 1080}}}},
        {"bottomLeft", 4, {{{240, 0}, {1680, 0}, {1680, 1080}, {237, 1085}}}}}),
    testing_support::NameFrom<&CornerCase::name>{});

// A zoom about a point off the centre: the picture grows right and down by the zoom and moves
// back by the point's own move, so the point stays where it was.
TEST_F(Present, ZoomAboutAPointOffTheCentreKeepsThatPoint) {
  st().viewrect = {0, 0, 640, 480};
  st().monitorwidth = 640;
  st().monitorheight = 480;
  st().effects.zoomist = 150;
  st().effects.zoomx = 100;
  st().effects.zoomy = 50;
  auto maps = present();
  ASSERT_EQ(maps.size(), 2u);
  // Grown by 320 × 240, moved back by Round(150) - 100 = 50 and Round(75) - 50 = 25.
  expectquad(maps[0].corners, quad(-50, -25, 910, 695));
  // The zoom point (100, 50) of the picture lands on itself.
  EXPECT_FLOAT_EQ(-50 + 100 * 1.5f, 100);
  EXPECT_FLOAT_EQ(-25 + 50 * 1.5f, 50);
}

TEST_F(Present, DarkRoomFillsTheGameAreaFirst) {
  st().effects.blackroom = true;
  rec->clearCalls();
  rec->beginScreen();
  eng::presentframe();
  rec->endScreen();
  std::vector<plat::CanvasCall> drawn;
  for (const auto& c : rec->calls())
    if (c.op == "fillquad" || c.op == "texmap") drawn.push_back(c);
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].op, "fillquad");
  EXPECT_EQ(drawn[0].colours[0], 0xFF222222u);
  EXPECT_EQ(drawn[0].blend, plat::BlendMode::normal);
  expectquad(drawn[0].corners, quad(0, 0, 640, 480));
  EXPECT_EQ(drawn[1].op, "texmap");
}

// A screen taller than the game's shape: bars above and below, the lower one 10 pixels higher.
TEST_F(Present, TallScreenGetsTopAndBottomBars) {
  st().monitorwidth = 1280;
  st().monitorheight = 1024;
  st().viewrect = {0, 32, 1280, 992};
  present();
  auto bars = rec->callsOf("fillquad");
  ASSERT_EQ(bars.size(), 2u);
  expectquad(bars[0].corners, quad(0, 0, 1280, 32));
  expectquad(bars[1].corners, quad(0, 992, 1280, 992 + 42));
  for (const auto& b : bars) {
    EXPECT_EQ(b.colours[0], 0xFF000000u);
    EXPECT_EQ(b.blend, plat::BlendMode::normal);
  }
}

// ---- glow and motion blur turned with the picture ----

// Each copy k is the picture's quad grown by 4k on every side, then turned like the picture.
TEST_F(Present, GlowCopiesTurnWithThePicture) {
  struct Case {
    bool flip, mirror;
  } cases[] = {{true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    st().effects.flipon = c.flip;
    st().effects.mirroron = c.mirror;
    st().effects.bloomstyle = 4;
    st().effects.bloomist = 1;
    st().effects.bloomalpha = 0x80000000u;
    auto maps = present();
    ASSERT_EQ(maps.size(), 4u);
    for (int k = 0; k <= 2; ++k) {
      const float g = 4.0f * k, l = 240 - g, r = 1680 + g, t = -g, b = 1080 + g;
      const float left = c.mirror ? r : l, right = c.mirror ? l : r;
      const float top = c.flip ? b : t, bottom = c.flip ? t : b;
      expectquad(maps[size_t(k)].corners,
                 {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}});
    }
    expectquad(maps[3].corners, quad(240, 0, 1680, 1080));  // the overlay upright
  }
}

// The snapshot corners replace all four zoomed corners, and are turned like the picture.
TEST_F(Present, MotionBlurCornersReplaceAllFourAndTurn) {
  eng::Reffects& fx = st().effects;
  fx.motionbluron = true;
  fx.motionblurcount = 11;
  fx.motionblurslot = 1;
  fx.motionbluralpha = 0x40000000u;
  fx.druggedrest = false;
  fx.zoomist = 200;  // would grow the right and bottom corners by 640 and 480
  for (int s = 1; s <= 5; ++s)
    for (int k = 1; k <= 4; ++k) fx.motionblurcorners[s][k] = {s, 10 * k};
  for (bool turned : {false, true}) {
    fx.flipon = fx.mirroron = turned;
    auto maps = present();
    ASSERT_EQ(maps.size(), 6u);
    const auto& copy = maps[1];  // slot 4, the second newest
    ASSERT_EQ(copy.source.index, st().snapshottarget + 3);
    // Zoom shift stays (zoomx, zoomy are 0); the corners are slot 4's.
    const float l = 240 - 4, t = 0 - 10, r = 1680 + 4, t2 = 0 - 20, b3 = 1080 + 30, b4 = 1080 + 40;
    plat::Quad want{{{l, t}, {r, t2}, {r, b3}, {l, b4}}};
    if (turned) want = {{{r, b3}, {l, b4}, {l, t}, {r, t2}}};
    expectquad(copy.corners, want);
    EXPECT_EQ(copy.blend, plat::BlendMode::normal);
  }
}

// While the wobble rests the snapshots are drawn where the picture is, zoom included.
TEST_F(Present, RestingWobbleKeepsThePicturesCornersForTheSnapshots) {
  eng::Reffects& fx = st().effects;
  fx.motionbluron = true;
  fx.motionblurcount = 11;
  fx.motionblurslot = 2;
  fx.druggedrest = true;
  fx.druggedist[2] = {7, 7};
  for (int s = 1; s <= 5; ++s)
    for (int k = 1; k <= 4; ++k) fx.motionblurcorners[s][k] = {99, 99};
  auto maps = present();
  ASSERT_EQ(maps.size(), 6u);
  for (int n = 1; n <= 4; ++n) expectquad(maps[size_t(n)].corners, maps[0].corners);
}

// Texture filtering follows the engine's `antialias` every frame: pixelate switches it off, blur
// on, and nothing else may leave the canvas in another state.
TEST_F(Present, FilteringFollowsTheAntialiasSetting) {
  for (bool on : {false, true, false}) {
    st().antialias = on;
    present();
    auto set = rec->callsOf("filtering");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].flag, on);
  }
}

}  // namespace

namespace {

// ---- whether the present pass may go straight to the screen ----

// A recording canvas whose targets all read as opaque: the pass's own check of where the picture
// lies decides alone.
class OpaqueFrameCanvas : public plat::RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  bool targetOpaque(int) const override { return true; }
};

struct DirectPresentCase {
  std::string name;
  std::array<eng::point, 4> corners;  // wobble offsets of the corners 1..4
  int zoom = 100;
  bool flip = false;
  bool direct;  // the picture and the bars hide every pixel of the window
};

void PrintTo(const DirectPresentCase& c, std::ostream* os) { *os << c.name; }

// The view (240, 0)-(1680, 1080) on a 1920 × 1080 window, its bars to either side. A corner
// offset of (-3, 0) on both left corners starts the picture 3 pixels right of the view's left
// edge: that strip would keep the window's old pixels.
class DirectPresent : public ::testing::TestWithParam<DirectPresentCase> {
 protected:
  void SetUp() override { startpresentedgame(&canvas); }
  void TearDown() override { plat::resetServices(); }
  OpaqueFrameCanvas canvas{nullptr, std::array<int, 2>{1920, 1080}};
};

TEST_P(DirectPresent, OnlyWhenThePictureHoldsTheView) {
  const DirectPresentCase& c = GetParam();
  eng::Reffects& fx = eng::state().effects;
  for (int k = 0; k < 4; ++k) fx.druggedist[k + 1] = c.corners[size_t(k)];
  fx.zoomist = c.zoom;
  fx.flipon = c.flip;
  EXPECT_EQ(eng::presentdrawseverypixel(), c.direct);
}

constexpr eng::point kStill{0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectPresent,
    ::testing::ValuesIn(std::vector<DirectPresentCase>{
        {"plain", {kStill, kStill, kStill, kStill}, 100, false, true},
        {"leftEdgeIn", {eng::point{-3, 0}, kStill, kStill, eng::point{-3, 0}}, 100, false, false},
        {"leftEdgeOut", {eng::point{3, 0}, kStill, kStill, eng::point{3, 0}}, 100, false, true},
        {"rightEdgeIn", {kStill, eng::point{-3, 0}, eng::point{-3, 0}, kStill}, 100, false, false},
        {"rightEdgeOut", {kStill, eng::point{3, 0}, eng::point{3, 0}, kStill}, 100, false, true},
        {"topEdgeIn", {eng::point{0, -3}, eng::point{0, -3}, kStill, kStill}, 100, false, false},
        {"topEdgeOut", {eng::point{0, 3}, eng::point{0, 3}, kStill, kStill}, 100, false, true},
        {"bottomEdgeIn", {kStill, kStill, eng::point{0, -3}, eng::point{0, -3}}, 100, false, false},
        {"bottomEdgeOut", {kStill, kStill, eng::point{0, 3}, eng::point{0, 3}}, 100, false, true},
        {"oneCornerOut", {eng::point{3, 3}, kStill, kStill, kStill}, 100, false, false},
        {"zoomIn", {kStill, kStill, kStill, kStill}, 125, false, true},
        {"zoomOut", {kStill, kStill, kStill, kStill}, 80, false, false},
        {"flipped", {kStill, kStill, kStill, kStill}, 100, true, false},
    }),
    testing_support::NameFrom<&DirectPresentCase::name>{});

}  // namespace
