// The frame loop on the real OpenGL canvas (Mesa's software GL under Xvfb or SDL's offscreen
// driver): the loading picture goes through the frame target and the present pass into the
// window's persistent surface.
#include <gtest/gtest.h>

#include "platform/glwindow.h"
#include "shell/graphicsdevice.h"
#include "platform/registry.h"
#include "state/statenames.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

constexpr int kW = 320, kH = 240;

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

TEST(FrameLoopGl, LoadingPictureReachesTheWindow) {
  GlWindow win(kW, kH);
  SKIP_WITHOUT_GL(win);
  TempDir dir;
  TestGame game;
  game.width = kW;
  game.height = kH;
  game.loose.push_back({"loading.png", testpng(100, 60, 0xFFFF0000)});
  HeadlessEngine engine(writetestgame(dir, game));
  ASSERT_TRUE(engine.started());
  engine.window.canvasmaker = [&win](std::string& error) -> std::unique_ptr<plat::Canvas> {
    return plat::SdlCanvas::create(win.window(), nullptr, error);
  };
  engine.st().viewrect = {0, 0, kW, kH};
  engine.st().monitorwidth = kW;
  engine.st().monitorheight = kH;
  ASSERT_TRUE(engine.rununtil([&] { return engine.st().gamestate == eng::kLoading; }, 200));
  // The picture at full fade has been drawn into the frame being built; the screen shows the
  // previous frame, already nearly full.
  engine.frame();
  std::vector<uint32_t> screen = plat::services().canvas->readPixels(-1);
  ASSERT_EQ(screen.size(), size_t(kW * kH));
  uint32_t middle = screen[size_t(kH / 2 * kW + kW / 2)];
  EXPECT_GE(channel(middle, 16), 225u) << std::hex << middle;
  EXPECT_LE(channel(middle, 8), 2u);
  EXPECT_LE(channel(middle, 0), 2u);
  uint32_t corner = screen[0];  // outside the picture: the cleared frame
  EXPECT_LE(channel(corner, 16), 2u) << std::hex << corner;
  eng::detachcanvas();
}

}  // namespace
