// The real window, on whatever display the test run has (Xvfb in the test command).
#include "platform/sdl/sdlwindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

class SdlWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (window.desktopSize().width <= 0) GTEST_SKIP() << "no display: " << window.error();
  }
  plat::SdlWindow window;
};

TEST_F(SdlWindowTest, OpensAFixedWindowOfTheAskedClientSize) {
  plat::WindowSetup setup{"My:Game?", false, 640, 400, 10, 20};
  ASSERT_TRUE(window.open(setup)) << window.error();
  EXPECT_EQ(window.clientSize().width, 640);
  EXPECT_EQ(window.clientSize().height, 400);
  EXPECT_STREQ(SDL_GetWindowTitle(window.sdlWindow()), "My:Game?");
  window.setCaption("Other");
  EXPECT_STREQ(SDL_GetWindowTitle(window.sdlWindow()), "Other");
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  plat::WindowEvent e;
  for (int i = 0; i < 100 && window.pollEvent(e);) ++i;  // drains, never blocks
  window.close();
  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(window.sdlWindow(), nullptr);
}

TEST_F(SdlWindowTest, WarpMouseMovesTheSystemCursorWithinTheClientArea) {
  ASSERT_TRUE(window.open({"Game", false, 320, 200, 0, 0})) << window.error();
  plat::WindowEvent e;
  while (window.pollEvent(e)) {
  }
  window.warpMouse(123, 45);
  SDL_PumpEvents();
  // Measured on the screen, not through the window's own mouse state: other tests' windows may
  // lie over this one on the shared display, and then this window never gets the mouse focus.
  int left = 0, top = 0, x = -1, y = -1;
  SDL_GetWindowPosition(window.sdlWindow(), &left, &top);
  SDL_GetGlobalMouseState(&x, &y);
  EXPECT_EQ(x - left, 123);
  EXPECT_EQ(y - top, 45);
  window.close();
  window.warpMouse(1, 1);  // a closed window has no cursor to move
}

TEST_F(SdlWindowTest, FullScreenCoversTheFirstMonitor) {
  plat::Size desktop = window.desktopSize();
  ASSERT_TRUE(window.open({"Game", true, 0, 0, 0, 0})) << window.error();
  EXPECT_EQ(window.clientSize().width, desktop.width);
  EXPECT_EQ(window.clientSize().height, desktop.height);
}

// Another client destroys the window while the game only takes its events and draws nothing:
// the close runs while the events are taken (from the event that the window was destroyed, or
// from a request of SDL's own on it that fails, whichever Xlib reads first), not at some later
// frame. In a child process, as the close ends the program.
TEST_F(SdlWindowTest, AWindowDestroyedFromOutsideClosesAsItsEventComes) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string(driver) != "x11") GTEST_SKIP() << "not on an X display";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool is not installed";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        window.onLost(
            [](const std::string& why) { std::fprintf(stderr, "lost: %s\n", why.c_str()); });
        const std::string caption = "destroyed from outside " + std::to_string(getpid());
        if (!window.open({caption, false, 320, 200, 0, 0})) std::exit(2);
        plat::WindowEvent e;
        while (window.pollEvent(e)) {
        }
        const std::string destroy =
            "xdotool search --name '^" + caption + "$' windowclose >/dev/null 2>&1";
        if (std::system(destroy.c_str()) != 0) std::exit(3);
        for (int i = 0; i < 500; ++i) {  // only the window's events: no request on it
          window.pollEvent(e);
          SDL_Delay(10);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(1), "lost: the window was destroyed from outside");
}

}  // namespace
