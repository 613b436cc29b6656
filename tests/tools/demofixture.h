// The demo game the build writes, started through the headless driver exactly as the program
// starts it, for tests that play it as a player would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gamegen/gamegen.h"
#include "shell/connect.h"
#include "state/mainvars.h"
#include "support/headless.h"
#include "support/tempdir.h"

namespace testing_support {

inline const std::filesystem::path kDemoFolder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "games" / "demo";

// Where a player points in the demo's two 640 x 480 rooms.
namespace demospots {
constexpr eng::point kGardenDoor{515, 290};  // the middle of the garden's front door
constexpr eng::point kCottageExit{50, 220};  // the cottage's way out
constexpr eng::point kGardenKey{213, 427};   // the brass key in the garden's grass
constexpr eng::point kChest{516, 300};       // the chest in the cottage
constexpr eng::point kSky{320, 40};          // nothing there: a right click only steps the verbs
constexpr eng::point kSignpost{330, 275};    // the board of the signpost in the garden
}  // namespace demospots

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gamegen::writeGame(gamegen::readDescription(kDemoFolder), tmp / "data");
    HeadlessOptions o;
    o.program = tmp.path();
    o.documents = tmp / "documents";
    o.temp = tmp / "temp";
    std::filesystem::create_directories(o.documents);
    std::filesystem::create_directories(o.temp);
    o.video = testing_support::ffmpegvideo;  // the demo opens with its intro video
    engine = std::make_unique<HeadlessEngine>(o);
    ASSERT_TRUE(engine->started());
  }

  eng::Engine& st() { return engine->st(); }
  // The name of the room on screen; empty while none is.
  std::string shownroom() {
    const int32_t r = st().currentroom;
    return r >= 1 && r <= st().roomcount ? st().rooms.get(r).name : "";
  }

  TempDir tmp;
  std::unique_ptr<HeadlessEngine> engine;
};

}  // namespace testing_support
