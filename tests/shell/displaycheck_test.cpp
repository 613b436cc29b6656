// The frame asks the window whether its display is still there before anything of the frame
// enters the graphics driver: on a display gone from under the window, the close runs from that
// ordinary call, not from a crash of the driver on the connection that has ended.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "support/headless.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

// The headless window, with each display check noted: how many canvas calls the frame had made
// by then.
class DisplayCheckingWindow : public plat::Window {
 public:
  DisplayCheckingWindow(plat::Window& inner, HeadlessEngine& engine)
      : inner_(inner), engine_(engine) {}
  plat::Size desktopSize() override { return inner_.desktopSize(); }
  bool open(const plat::WindowSetup& setup) override { return inner_.open(setup); }
  bool isOpen() const override { return inner_.isOpen(); }
  void setCaption(const std::string& caption) override { inner_.setCaption(caption); }
  plat::Size clientSize() const override { return inner_.clientSize(); }
  bool pollEvent(plat::WindowEvent& event) override { return inner_.pollEvent(event); }
  void warpMouse(int x, int y) override { inner_.warpMouse(x, y); }
  void close() override { inner_.close(); }
  const std::string& error() const override { return inner_.error(); }
  plat::Canvas* openCanvas(bool vsync, const plat::LogFn& log, std::string& error) override {
    return inner_.openCanvas(vsync, log, error);
  }
  void closeCanvas() override { inner_.closeCanvas(); }
  void checkDisplay() override {
    drawnbeforecheck.push_back(engine_.canvas() ? engine_.canvas()->calls().size() : 0);
  }

  std::vector<std::size_t> drawnbeforecheck;

 private:
  plat::Window& inner_;
  HeadlessEngine& engine_;
};

class DisplayCheck : public HeadlessTest {};

TEST_F(DisplayCheck, ComesBeforeEachFrameIsDrawn) {
  start();
  engine->frames(4);
  ASSERT_NE(engine->canvas(), nullptr);
  DisplayCheckingWindow window(engine->window, *engine);
  plat::services().window = &window;
  for (int frame = 0; frame < 3; ++frame) {
    engine->canvas()->clearCalls();
    engine->frame();
    EXPECT_FALSE(engine->canvas()->calls().empty()) << "frame " << frame << " drew nothing";
  }
  plat::services().window = &engine->window;
  EXPECT_EQ(window.drawnbeforecheck, (std::vector<std::size_t>{0, 0, 0}));
}

}  // namespace
