// The demo game played through the program's own wiring: the headless driver starts it on the
// data the build writes and plays it with the mouse, as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamegen/gamegen.h"
#include "platform/canvasrecord.h"
#include "scripting/dispatch.h"
#include "scripting/lookup.h"
#include "state/fadestyles.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/headless.h"
#include "support/tempdir.h"
#include "support/testgame.h"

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

// The cottage's floorboards mirror whoever stands on them: each frame builds the reflection of
// the room's characters, cut to the floor's quad, and lays it over the floor at the shape's
// strength.
TEST_F(DemoPlay, TheCottageFloorReflectsMira) {
  ASSERT_TRUE(playuntilshown("garden"));
  eng::docommand("setbool(dooropen;true)");
  ASSERT_TRUE(engine->click(kGardenDoor));
  ASSERT_TRUE(playuntilshown("cottage"));
  // Where the door script beams her.
  int32_t mira = 0;
  for (int32_t i = 1; i <= 127 && !mira; ++i)
    if (st().roomchars.get(i).instance == "mira") mira = i;
  ASSERT_GT(mira, 0);
  st().roomchars[mira].iswhere = "cottage";
  st().roomchars[mira].position = {120, 400};
  st().roomchars[mira].walkpixel = {};
  // Her pictures, as the room's character images would bring them: the frame she shows now.
  const eng::Rroomchar& rc = st().roomchars.get(mira);
  const eng::Rframe& fr =
      st().characters.get(rc.sourcenum).frame.get((rc.aktion - 1) * 30 + rc.anipos.get(rc.aktion));
  ASSERT_FALSE(fr.image1.empty());
  const std::string key = "cha" + std::to_string(mira) + "_" + fr.image1;
  ASSERT_GT(eng::addimage(key, tmp.write("mira.png", testing_support::testpng(48, 100))), 0);

  plat::RecordingCanvas& canvas = *engine->canvas();
  canvas.clearCalls();
  engine->frame();
  const int built = st().frameparity;  // the build slot: the parity has flipped since
  const int floor = st().fxscreentargets[1], mask = st().fxmasktarget;
  ASSERT_GE(floor, 0);
  ASSERT_GE(mask, 0);
  bool cleared = false, cut = false, reflected = false;
  for (const plat::CanvasCall& c : canvas.calls()) {
    cleared |= c.op == "begintarget" && c.target == floor + built && c.flag;
    // Mira hangs upside down from her feet.
    reflected |= c.op == "texmap" && c.surface == floor + built && c.imagekey == key &&
                 c.corners[2].y < c.corners[0].y && c.corners[0].y > 390;
    if (c.op == "fillquad" && c.surface == mask + built && c.blend == plat::BlendMode::eraser) {
      EXPECT_FLOAT_EQ(c.corners[0].y, 300);
      EXPECT_FLOAT_EQ(c.corners[2].x, 640);
      EXPECT_FLOAT_EQ(c.corners[2].y, 480);
      cut = true;
    }
  }
  EXPECT_TRUE(cleared) << "the reflection is built afresh each frame";
  EXPECT_TRUE(cut) << "and cut to the floor";
  EXPECT_TRUE(reflected) << "with Mira upside down below her feet";

  // The next frame lays the finished reflection over the room at strength 96.
  canvas.clearCalls();
  engine->frame();
  int laid = 0;
  for (const plat::CanvasCall& c : canvas.callsOf("texmap"))
    if (c.source.kind == plat::TexSource::Kind::target && c.source.index == floor + built) {
      EXPECT_EQ(c.colours[0], 0x60FFFFFFu);
      ++laid;
    }
  EXPECT_EQ(laid, 1);
}

}  // namespace
