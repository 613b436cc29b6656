// The present pass on a recording canvas: where the finished frame lands in the window, with
// zoom, flip, mirror, glow, motion blur, the overlay and the letterbox bars.
#include "render/presentframe.h"

#include <gtest/gtest.h>

#include "platform/canvasrecord.h"
#include "render/rendertargets.h"
#include "state/mainvars.h"
#include "platform/registry.h"
#include "state/statenames.h"

namespace {

struct Present : ::testing::Test {
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    rec = &canvas;
    plat::services().canvas = rec;
    eng::Engine& s = st();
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
  } cases[] = {{1, 6, plat::BlendMode::add},       {2, 3, plat::BlendMode::invmultiply},
               {3, 6, plat::BlendMode::normal},    {4, 2, plat::BlendMode::multiply},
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
