// One frame of a generated room on the real OpenGL canvas, as the window shows it: the game is
// started on the headless driver with the SDL canvas on a test window, the room is put on screen,
// `prepare` changes what the test needs, and three frames later the window is read back. Empty
// without OpenGL. The frame is kept as pngname.png in the folder that ENGINE_TEST_FRAMES names,
// when it names one (support/keptframes.h); else nothing is written.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/canvassdl.h"
#include "platform/glwindow.h"
#include "platform/registry.h"
#include "shell/graphicsdevice.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/keptframes.h"
#include "support/scenegame.h"

namespace testing_support {

// The game size of the shot rooms, and the plain colours their pictures are painted in.
constexpr int kShotW = 320, kShotH = 240;
constexpr uint32_t kBlack = 0xFF000000, kGrey = 0xFF808080, kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr uint32_t kYellow = 0xFFFFFF00, kCyan = 0xFF00FFFF, kMagenta = 0xFFFF00FF;

inline std::vector<uint32_t> shootscene(GlWindow& win, TempDir& dir, const SceneRoom& room,
                                        const std::string& pngname,
                                        const std::function<void(HeadlessEngine&)>& prepare) {
  if (!win.unavailable().empty()) return {};
  const int w = room.gamewidth, h = room.gameheight;
  HeadlessEngine engine(writescenegame(dir, room));
  EXPECT_TRUE(engine.started());
  engine.window.canvasmaker = [&win](std::string& error) -> std::unique_ptr<plat::Canvas> {
    return plat::SdlCanvas::create(win.window(), nullptr, error);
  };
  engine.st().viewrect = {0, 0, w, h};
  engine.st().monitorwidth = w;
  engine.st().monitorheight = h;
  EXPECT_TRUE(engine.rununtil([&] { return engine.st().gamestate == eng::kIngame; }, 3000));
  showsceneroom(room);
  prepare(engine);
  // The window shows the frame built one frame before.
  engine.frames(3);
  std::vector<uint32_t> screen = plat::services().canvas->readPixels(-1);
  EXPECT_EQ(screen.size(), size_t(w) * size_t(h));
  if (screen.size() == size_t(w) * size_t(h)) keepframe(pngname, w, h, screen);
  eng::detachcanvas();
  return screen;
}

}  // namespace testing_support
