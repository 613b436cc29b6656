// The demo game played through the program's own wiring: the headless driver starts it on the
// data the build writes and plays it with the mouse, as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamegen/gamegen.h"
#include "scripting/dispatch.h"
#include "scripting/lookup.h"
#include "state/fadestyles.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/headless.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using eng::Engine;

const fs::path kDemoFolder = fs::path(__FILE__).parent_path().parent_path().parent_path() /
                             "games" / "demo";

// Where the player clicks: the middle of the garden's front door and of the cottage's way out.
constexpr eng::point kGardenDoor{515, 290};
constexpr eng::point kCottageExit{50, 220};

class DemoPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    gamegen::writeGame(gamegen::readDescription(kDemoFolder), tmp / "data");
    testing_support::HeadlessOptions o;
    o.program = tmp.path();
    o.documents = tmp / "documents";
    o.temp = tmp / "temp";
    fs::create_directories(o.documents);
    fs::create_directories(o.temp);
    engine = std::make_unique<testing_support::HeadlessEngine>(o);
    ASSERT_TRUE(engine->started());
  }

  Engine& st() { return engine->st(); }
  std::string shownroom() {
    const int32_t r = st().currentroom;
    return r >= 1 && r <= st().roomcount ? st().rooms.get(r).name : "";
  }

  // Runs until the named room is fully shown and no cutscene holds the mouse, noting each transition style seen while a room
  // fades in on the way.
  bool playuntilshown(const std::string& room, std::vector<int32_t>* fadeinstyles = nullptr) {
    return engine->rununtil(
        [&] {
          if (fadeinstyles && st().fadestate == eng::kFadeIn &&
              (fadeinstyles->empty() || fadeinstyles->back() != st().fadestyle))
            fadeinstyles->push_back(st().fadestyle);
          return st().fadestate == eng::kFadeFull && shownroom() == room &&
                 !st().cutmode.incutscene;
        },
        3000);
  }

  testing_support::TempDir tmp;
  std::unique_ptr<testing_support::HeadlessEngine> engine;
};

TEST_F(DemoPlay, TheDoorLeadsIntoTheCottageAndTheWayOutBackEachWithItsOwnTransition) {
  // The start cutscene fades the garden in from black.
  std::vector<int32_t> styles;
  ASSERT_TRUE(playuntilshown("garden", &styles));
  EXPECT_EQ(styles, std::vector<int32_t>{eng::fadeblack});

  // The door opens once Mira has the key; the story's flag stands in for that here.
  eng::docommand("setbool(dooropen;true)");
  styles.clear();
  ASSERT_TRUE(engine->click(kGardenDoor));
  ASSERT_TRUE(playuntilshown("cottage", &styles));
  EXPECT_EQ(styles, std::vector<int32_t>{eng::fadecircle});
  EXPECT_EQ(st().fadestyle, eng::fadeblack) << "the room's own style is back once it is shown";

  styles.clear();
  ASSERT_TRUE(engine->click(kCottageExit));
  ASSERT_TRUE(playuntilshown("garden", &styles));
  EXPECT_EQ(styles, std::vector<int32_t>{eng::fadeshutters});
}

TEST_F(DemoPlay, ALockedDoorKeepsMiraInTheGarden) {
  ASSERT_TRUE(playuntilshown("garden"));
  ASSERT_TRUE(engine->click(kGardenDoor));
  engine->ticks(100);
  EXPECT_EQ(shownroom(), "garden");
  EXPECT_EQ(st().fadestate, eng::kFadeFull);
}

TEST_F(DemoPlay, ClosingTheWindowInTheGardenEndsTheGameAndClearsUp) {
  ASSERT_TRUE(playuntilshown("garden"));
  const fs::path scratch = st().tempfolder;
  const fs::path marker = tmp / "documents" / "Tavrik Games" / "ichlaufe.txt";
  ASSERT_TRUE(fs::exists(scratch));
  ASSERT_TRUE(fs::exists(marker));
  plat::WindowEvent close;
  close.kind = plat::EventKind::closeRequested;
  engine->inject(close);
  engine->frame();
  EXPECT_TRUE(engine->destroyed()) << "no confirmation is asked";
  EXPECT_FALSE(fs::exists(scratch)) << "the unpacked pictures, sounds and fonts are gone";
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(engine->lock.held());
}

}  // namespace
