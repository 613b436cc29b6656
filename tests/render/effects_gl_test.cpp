// The effect passes and the present pass on the real OpenGL canvas (Mesa's software GL under
// Xvfb or SDL's offscreen driver), read back pixel by pixel: the patterns written from the CPU,
// the fx-shape mask cutting a reflection to its quad, the negative, and the letterbox bars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/glwindow.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "render/effectpasses.h"
#include "render/frame.h"
#include "render/fxshapepasses.h"
#include "render/presentframe.h"
#include "render/rendertargets.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/glprobes.h"

namespace {

using testing_support::channel;
using testing_support::nearcolour;

constexpr int kWindowW = 96, kWindowH = 64;  // the window
constexpr int kGame = 64;                    // a square game, letterboxed in the window

class EffectsGl : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_GL(win);
    plat::Canvas* c = win.canvas();
    ASSERT_NE(c, nullptr) << win.error();
    eng::resetstate();
    plat::resetServices();
    plat::services().canvas = c;
    plat::services().random = &random;
    eng::Engine& s = eng::state();
    s.gamewidth = s.gameheight = kGame;
    s.monitorwidth = kWindowW;
    s.monitorheight = kWindowH;
    s.viewrect = {16, 0, 80, 64};
    s.gamestate = eng::kIngame;
    s.fadestate = eng::kFadeFull;
    s.effects.zoomist = 100;
    s.effects.druggedrest = true;
    s.currentroom = 1;
    s.rooms[1].name = "hall";
    eng::createrendertargets();
  }
  void TearDown() override { plat::resetServices(); }

  plat::Canvas& canvas() { return *plat::services().canvas; }
  void fill(int target, uint32_t colour) {
    canvas().renderToTarget(target, colour, true, [] {});
  }
  std::vector<uint32_t> present() {
    canvas().renderToScreen([] { eng::presentframe(); });
    return canvas().readPixels(-1);
  }

  testing_support::GlWindow win{kWindowW, kWindowH};
  plat::SeededRandom random{11};
};

TEST_F(EffectsGl, PatternsWrittenFromTheCpuReachTheTexture) {
  const int noise = eng::needtargets(eng::targetrun::noise);
  const int scan = eng::needtargets(eng::targetrun::scanline);
  ASSERT_GE(noise, 0);
  eng::noiserender(noise);
  eng::scanlinerender(scan);
  std::vector<uint32_t> px = canvas().readPixels(noise);
  ASSERT_EQ(px.size(), 512u * 512u);
  int distinct = 0;
  for (size_t i = 0; i < px.size(); ++i) {
    ASSERT_EQ(px[i] >> 24, 0xFFu) << i;
    ASSERT_EQ(channel(px[i], 16), channel(px[i], 0)) << i;
    distinct += i > 0 && px[i] != px[i - 1];
  }
  EXPECT_GT(distinct, 200000);
  std::vector<uint32_t> lines = canvas().readPixels(scan);
  ASSERT_EQ(lines.size(), 512u * 512u);
  for (int y : {0, 1, 2, 3, 5, 509, 510})
    EXPECT_EQ(lines[size_t(y * 512 + 100)], y % 3 == 2 ? 0xFF000000u : 0u) << "row " << y;
}

// A shape target filled with a reflection colour, masked to the shape's quad (room scrolled by
// 4 pixels): the colour stays inside the quad only, the rest is transparent.
TEST_F(EffectsGl, ShapeMaskKeepsThePictureOnlyInsideTheQuad) {
  eng::Engine& s = eng::state();
  eng::Rfxshape& shape = s.rooms[1].fxshape[1];
  shape.active = true;
  shape.style = 0;
  shape.ecken[1] = {20, 16};
  shape.ecken[2] = {52, 16};
  shape.ecken[3] = {52, 48};
  shape.ecken[4] = {20, 48};
  s.rooms[1].position = {4, 0};
  s.fxshapeslot = 1;
  s.fxshapestyle = 0;
  const int target = eng::buildslot(eng::needtargets(eng::targetrun::fxscreen1));
  const int mask = eng::buildslot(eng::needtargets(eng::targetrun::fxmask));
  ASSERT_GE(target, 0);
  ASSERT_GE(mask, 0);
  fill(target, 0xFF3080C0);
  canvas().renderToTarget(mask, 0xFFFFFFFF, true, [] { eng::fxshapemask(); });
  canvas().renderToTarget(target, 0, false, [] { eng::fxmaskapply(); });
  std::vector<uint32_t> px = canvas().readPixels(target);
  ASSERT_EQ(px.size(), size_t(kGame * kGame));
  struct Probe {
    int x, y;
    bool inside;
  } probes[] = {{17, 17, true},  {46, 46, true},  {30, 30, true},  {14, 30, false},
                {50, 30, false}, {30, 14, false}, {30, 50, false}, {2, 2, false}};
  for (const Probe& p : probes) {
    const uint32_t got = px[size_t(p.y * kGame + p.x)];
    if (p.inside)
      EXPECT_TRUE(nearcolour(got, 0xFF3080C0, true)) << p.x << "," << p.y;
    else
      EXPECT_LE(channel(got, 24), 2u) << p.x << "," << p.y << " keeps alpha " << channel(got, 24);
  }
}

// The heat shimmer as it was drawn before it took one copy of its rows: both effect pairs a whole
// copy of the frame, each with the rows of the other bands erased, both drawn over the frame.
void twopairshimmer() {
  eng::Engine& s = eng::state();
  plat::Canvas& c = *plat::services().canvas;
  const plat::RectF area{0, 0, float(s.gamewidth), float(s.gameheight)};
  for (int k = 1; k <= 2; ++k) {
    c.renderToTarget(eng::effectpair(k), 0, true, [] { eng::copyrender2(); });
    c.renderToTarget(eng::effectpair(k), 0, false, [&] {
      int run = -1;
      auto erase = [&](int top, int end) {
        c.fillRect({0, float(top), area.w, float(end - top)}, plat::sameColour(0xFFFFFFFF),
                   plat::BlendMode::eraser);
      };
      for (int y = 0; y <= s.gameheight; ++y) {
        const bool other =
            y >= int(s.effects.heatrows.size()) || s.effects.heatrows[size_t(y)] != k;
        if (other && run < 0) run = y;
        if (!other && run >= 0) erase(run, y), run = -1;
      }
      if (run >= 0) erase(run, s.gameheight + 1);
    });
  }
  c.renderToTarget(eng::buildslot(s.frametarget), 0, false, [&] {
    for (int k = 1; k <= 2; ++k)
      c.texMap(plat::TexSource::target(eng::effectpair(k)), area,
               plat::rectQuad({0.7f * float(k), 0, area.w, area.h}), plat::sameColour(0xFFFFFFFF),
               plat::BlendMode::normal);
  });
}

// Drawn from one copy of its rows, the shimmer gives the picture the two masked copies gave, pixel
// for pixel, with the texture filtering on and off, over a frame with see-through parts.
TEST_F(EffectsGl, HeatShimmerFromOneCopyEqualsTheTwoMaskedCopies) {
  eng::Engine& s = eng::state();
  s.effects.heatfill = 40;
  s.effects.heatrows.resize(size_t(kGame) + 1);
  for (int y = 0; y <= kGame; ++y)
    s.effects.heatrows[size_t(y)] = uint8_t(y % 11 == 10 ? 3 : (y / 3 + y / 5) % 3);
  const int frame = eng::buildslot(s.frametarget);
  std::vector<uint32_t> picture(size_t(kGame * kGame));
  for (int y = 0; y < kGame; ++y)
    for (int x = 0; x < kGame; ++x) {
      const uint32_t v = uint32_t(x * 37 + y * 101) * 2654435761u;
      const uint32_t alpha = x % 9 == 4 ? 0x40 : x % 13 == 6 ? 0 : 0xFF;
      picture[size_t(y * kGame + x)] = alpha << 24 | (v >> 8 & 0xFFFFFF);
    }
  for (bool filtering : {true, false}) {
    SCOPED_TRACE(filtering ? "filtered" : "unfiltered");
    canvas().setFiltering(filtering);
    canvas().writeTarget(frame, picture);
    twopairshimmer();
    const std::vector<uint32_t> before = canvas().readPixels(frame);
    canvas().writeTarget(frame, picture);
    canvas().renderToTarget(eng::effectpair(1), 0, true, [] { eng::heatcopy(); });
    canvas().renderToTarget(frame, 0, false, [] { eng::heatrender(); });
    const std::vector<uint32_t> after = canvas().readPixels(frame);
    ASSERT_EQ(after.size(), picture.size());
    ASSERT_EQ(before.size(), picture.size());
    EXPECT_NE(before, picture) << "the shimmer moved nothing";
    int differ = 0;
    for (size_t i = 0; i < after.size(); ++i) differ += after[i] != before[i];
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(EffectsGl, NegativeShowsTheInverseColourInsideBlackBars) {
  eng::Engine& s = eng::state();
  fill(eng::finishedslot(s.frametarget), 0xFF3060A0);
  fill(eng::finishedslot(s.overlaytarget), 0);
  canvas().renderToScreen([&] {
    canvas().fillRect({0, 0, kWindowW, kWindowH}, plat::sameColour(0xFFFFFFFF),
                      plat::BlendMode::normal);
  });
  std::vector<uint32_t> plain = present();
  ASSERT_EQ(plain.size(), size_t(kWindowW * kWindowH));
  EXPECT_TRUE(nearcolour(plain[size_t(32 * kWindowW + 48)], 0xFF3060A0));
  s.effects.negativon = true;
  std::vector<uint32_t> px = present();
  ASSERT_EQ(px.size(), size_t(kWindowW * kWindowH));
  for (int x : {16, 48, 79})
    EXPECT_TRUE(nearcolour(px[size_t(32 * kWindowW + x)], 0xFFCF9F5F)) << x;
  // The white the window held beside the view is covered by the bars.
  for (int x : {0, 15, 80, 95})
    for (int y : {0, 63})
      EXPECT_TRUE(nearcolour(px[size_t(y * kWindowW + x)], 0xFF000000)) << x << "," << y;
}

}  // namespace
