// The real window, on whatever display the test run has (Xvfb in the test command).
#include "platform/sdl/sdlwindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Whether the X server that DISPLAY names (":n") has its socket here.
bool xserversocket() {
  const char* display = std::getenv("DISPLAY");
  if (!display || display[0] != ':') return false;
  const std::string number(display + 1, std::strspn(display + 1, "0123456789"));
  std::error_code ec;
  return !number.empty() && std::filesystem::exists("/tmp/.X11-unix/X" + number, ec);
}

class SdlWindowTest : public testing::Test {
 protected:
  // Xvfb, as xvfb-run starts it, resets itself each time its last client leaves, and drops a
  // client that connects just then: SDL finds "x11 not available", and a case would skip for
  // want of a display that is there. So the suite holds one connection from its start to its
  // end (the cases' windows share it), and the cases never leave the server without a client;
  // the first connection is tried again for a moment while the server's socket is there, in case
  // another program's leaving just reset it.
  static void SetUpTestSuite() {
    held = std::make_unique<plat::SdlWindow>();
    for (int i = 0; i < 20 && held->desktopSize().width <= 0 && xserversocket(); ++i) SDL_Delay(50);
  }
  static void TearDownTestSuite() { held.reset(); }

  void SetUp() override {
    if (window.desktopSize().width <= 0) GTEST_SKIP() << "no display: " << window.error();
  }
  // Skips where another client cannot destroy the window.
  void needsxdotool() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") GTEST_SKIP() << "not on an X display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "xdotool is not installed";
  }

  static inline std::unique_ptr<plat::SdlWindow> held;
  plat::SdlWindow window;
};

// The X id of the window of this caption as another client finds it; "" when it finds none. A
// search walks every window of the display and fails when one of another test's goes meanwhile,
// so it is tried a few times.
std::string xwindowid(const std::string& caption) {
  const std::string search = "xdotool search --name '^" + caption + "$' 2>/dev/null";
  for (int i = 0; i < 20; ++i) {
    std::string id;
    if (FILE* out = popen(search.c_str(), "r")) {
      char line[64] = "";
      if (std::fgets(line, sizeof line, out)) id = line;
      pclose(out);
    }
    while (!id.empty() && !std::isdigit(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (!id.empty()) return id;
    SDL_Delay(50);
  }
  return {};
}

// Another client's xdotool command on the window; true when it did what it was asked.
bool xdotoolon(const std::string& command, const std::string& id) {
  return std::system(("xdotool " + command + " " + id + " >/dev/null 2>&1").c_str()) == 0;
}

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
  needsxdotool();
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
        const std::string id = xwindowid(caption);
        if (id.empty()) std::exit(3);
        if (!xdotoolon("windowclose", id)) std::exit(4);
        for (int i = 0; i < 500; ++i) {  // only the window's events: no request on it
          window.pollEvent(e);
          SDL_Delay(10);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(1), "lost: the window was destroyed from outside");
}

// A window that is not mapped (minimised, or hidden by another client) and is then destroyed
// from outside: no request of SDL's on it fails any more, so only the X server's event tells that
// it went, and the close runs from that event (which names the window).
TEST_F(SdlWindowTest, AnUnmappedWindowDestroyedFromOutsideClosesFromItsEvent) {
  needsxdotool();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        window.onLost(
            [](const std::string& why) { std::fprintf(stderr, "lost: %s\n", why.c_str()); });
        const std::string caption = "unmapped, then destroyed " + std::to_string(getpid());
        if (!window.open({caption, false, 320, 200, 0, 0})) std::exit(2);
        plat::WindowEvent e;
        while (window.pollEvent(e)) {
        }
        const std::string id = xwindowid(caption);
        if (id.empty()) std::exit(3);
        if (!xdotoolon("windowunmap --sync", id)) std::exit(4);
        // SDL takes the unmap in, and what it asks of the server about it still finds the
        // window; a round trip (the pointer's query) has the server answer all of it.
        const auto hidden = [&] {
          return SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_HIDDEN;
        };
        for (int i = 0; i < 500 && !hidden(); ++i) {
          window.pollEvent(e);
          SDL_Delay(10);
        }
        if (!hidden()) std::exit(5);
        while (window.pollEvent(e)) {
        }
        SDL_GetGlobalMouseState(nullptr, nullptr);
        if (!xdotoolon("windowclose", id)) std::exit(6);
        for (int i = 0; i < 500; ++i) {
          window.pollEvent(e);
          SDL_Delay(10);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(1), "lost: the window was destroyed from outside \\(window 0x");
}

}  // namespace
