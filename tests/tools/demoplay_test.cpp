// The demo game played through the program's own wiring: the headless driver starts it on the
// data the build writes and plays it with the mouse, as a player would.
#include <gtest/gtest.h>

#include <algorithm>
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

// Mira walks where the floor is clicked, with her walk animations, on free cells only, and
// stands on the cell clicked.
TEST_F(DemoPlay, MiraWalksWhereTheFloorIsClickedAroundTheObstacles) {
  ASSERT_TRUE(playuntilshown("garden"));
  const int32_t mira = eng::roomcharindex("mira");
  ASSERT_GT(mira, 0);
  const Engine& s = st();
  const double w = s.walkcell;
  // Round the rose bush in front of her, past the signpost behind her, and back to the front.
  for (eng::point click : {eng::point{50, 450}, eng::point{350, 350}, eng::point{230, 450}}) {
    const eng::point target{int32_t(click.X / w) + 1, int32_t(click.Y / w) + 1};
    const eng::Walkmap& map = s.rooms.get(s.currentroom).walkmap;
    ASSERT_FALSE(map.blocked(target.X, target.Y)) << "a floor click";
    ASSERT_TRUE(engine->click(click));
    engine->frame();
    ASSERT_EQ(s.hovername, "walk") << "the floor, no thing on it";
    std::vector<int32_t> animations;
    bool onblocked = false;
    const eng::Rroomchar& m = s.roomchars.get(mira);
    const bool arrived = engine->rununtil(
        [&] {
          animations.push_back(m.aktion);
          const eng::point at{int32_t(m.position.x / w) + 1, int32_t(m.position.y / w) + 1};
          onblocked = onblocked || map.blocked(at.X, at.Y);
          return at == target && m.walkpixel == eng::floatpoint{0, 0} && m.aktion < 4;
        },
        3000);
    EXPECT_TRUE(arrived) << "clicked (" << click.X << ", " << click.Y << ")";
    EXPECT_FALSE(onblocked);
    EXPECT_TRUE(std::ranges::any_of(animations, [](int32_t a) {
      return (a >= 4 && a <= 6) || a == 34;
    })) << "walked with a walk animation";
  }
}

}  // namespace
