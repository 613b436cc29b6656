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
// The brass key in the garden's grass, the chest in the cottage, and the sky, where a right click
// only steps through the verbs.
constexpr eng::point kGardenKey{213, 427};
constexpr eng::point kChest{516, 300};
constexpr eng::point kSky{320, 40};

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

  // Right clicks step through the verbs until `verb` is the current one.
  bool chooseverb(const std::string& verb) {
    for (int i = 0; i < 8 && st().currentverb != verb; ++i) {
      if (!engine->click(kSky, testing_support::MouseButton::right)) return false;
      engine->ticks(1);
    }
    return st().currentverb == verb;
  }
  // The inventory on show while nobody is the player.
  const eng::stringlist& shown() { return st().inventorylists.get(st().currentinventory); }
  const eng::Rroomobj& object(const std::string& room, int32_t slot) {
    return st().rooms.get(eng::roomnamed(room)).objekt.get(slot);
  }

  bool flag(const std::string& name) {
    for (int32_t i = 1; i <= st().gamebools.hi(); ++i)
      if (st().gamebools.get(i).name == name) return st().gamebools.get(i).checked;
    return false;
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

// The verbs are chosen with the mouse; the things are clicked through the scripts' own click
// commands, because pointing at a thing names it only once "showinfo" is in the engine. Nobody
// is the player until "setfocus" is, so the key goes into the inventory shown while nobody is.
TEST_F(DemoPlay, MiraPicksUpTheKeyAndOpensTheChestWithIt) {
  ASSERT_TRUE(playuntilshown("garden"));
  const eng::Rroomobj& key = object("garden", 3);
  ASSERT_EQ(key.instance, "brasskey");
  ASSERT_TRUE(chooseverb("take"));
  eng::docommand("simclick(brasskey)");
  ASSERT_TRUE(engine->rununtil([&] { return !shown().empty(); }, 500));
  EXPECT_EQ(shown(), eng::stringlist{"key"});
  EXPECT_EQ(key.zustand, 0) << "gone from the grass";

  // The key opens the front door, and the open door leads into the cottage.
  ASSERT_TRUE(chooseverb("use"));
  eng::docommand("simclick(door)");
  ASSERT_TRUE(engine->rununtil([&] { return object("garden", 1).zustand == 2; }, 500));
  eng::docommand("simclick(door)");
  ASSERT_TRUE(playuntilshown("cottage"));

  // The chest does not open by hand.
  const eng::Rroomobj& chest = object("cottage", 2);
  ASSERT_EQ(chest.instance, "chest");
  ASSERT_TRUE(chooseverb("use"));
  eng::docommand("simclick(chest)");
  ASSERT_TRUE(engine->rununtiltraced("speech(self;It is locked. Maybe the brass key fits.)"));
  EXPECT_EQ(chest.zustand, 1);

  // Using the key from the inventory puts it on the cursor, and the key used on the chest opens
  // it.
  eng::docommand("itemsimclick(key)");
  ASSERT_TRUE(engine->rununtil([&] { return st().currentverb == "link"; }, 200));
  EXPECT_EQ(st().linkitem, "key");
  eng::docommand("simclick(chest)");
  ASSERT_TRUE(engine->rununtil([&] { return chest.zustand == 2; }, 500));
  EXPECT_TRUE(flag("chestopen"));
  EXPECT_EQ(shown(), eng::stringlist{"key"}) << "the key stays in the inventory";
}

// The smoke over the cottage's chimney loops through its four frames, eight ticks each.
TEST_F(DemoPlay, SmokeRisesFromTheChimney) {
  ASSERT_TRUE(playuntilshown("garden"));
  const eng::Rroom& garden = st().rooms.get(eng::roomnamed("garden"));
  int32_t slot = 0;
  for (int32_t n = 1; n <= garden.maxobj; ++n)
    if (garden.objekt.get(n).instance == "smoke") slot = n;
  ASSERT_GT(slot, 0);
  const eng::Rroomobj& smoke = object("garden", slot);
  std::vector<int32_t> frames;
  for (int i = 0; i < 64; ++i) {
    engine->ticks(1);
    if (frames.empty() || frames.back() != smoke.ani_pos.get(1))
      frames.push_back(smoke.ani_pos.get(1));
  }
  ASSERT_GE(frames.size(), 8u);
  // After the first change of frame, each frame follows the one before it in a loop.
  for (size_t k = 2; k < frames.size(); ++k) EXPECT_EQ(frames[k], frames[k - 1] % 4 + 1);
}

}  // namespace
