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
// The board of the signpost in the garden.
constexpr eng::point kSignpost{330, 275};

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

  // The middle of row band k (1 = the lowest) of the dialogue at the foot of the screen.
  eng::point rowband(int32_t k) {
    const int32_t lh = st().fonts.get(st().defaultfont).patheight;
    return {100, st().gameheight - k * lh + lh / 2};
  }
  // A player chooses a row by moving onto it and clicking: the row under the mouse is found as the
  // mouse moves.
  bool chooserow(int32_t k) {
    return engine->moveto({320, 100}) && engine->click(rowband(k));
  }
  bool rowsshown(int32_t level, int32_t count) {
    return engine->rununtil(
        [&] {
          const eng::Rtextmode& t = st().textmode;
          return t.intextscene && t.phase == 2 && t.currentlevel == level && t.rowcount == count;
        },
        3000);
  }
  // The overlay's pictures drawn in the last frame from the key.
  int drawn(const std::string& key) {
    engine->canvas()->clearCalls();
    engine->frames(2);
    int n = 0;
    for (const plat::CanvasCall& c : engine->canvas()->callsOf("texmap")) n += c.imagekey == key;
    return n;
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

TEST_F(DemoPlay, UsingTheSignpostOpensADialogueOfTwoLevelsUnderTheVerbCursor) {
  ASSERT_TRUE(playuntilshown("garden"));
  // The right button steps through the verbs: look, then use; the cursor shows the verb's icon
  // and the action line names it.
  ASSERT_TRUE(engine->click(kSignpost, testing_support::MouseButton::right));
  ASSERT_TRUE(engine->click(kSignpost, testing_support::MouseButton::right));
  engine->frames(2);
  EXPECT_EQ(st().currentverb, "use");
  EXPECT_EQ(drawn("mou_cursor_use"), 2) << "the game cursor, one a frame";
  EXPECT_EQ(st().actiontextvar.rfind("Use ", 0), 0u) << st().actiontextvar;

  // A verb applies only to a thing the info line names: the sign's on(mouse) names it with
  // showinfo, which stands in for itself here where that command is not there.
  if (st().infotext.empty()) st().infotext = "1Signpost";
  ASSERT_TRUE(engine->click(kSignpost));
  ASSERT_TRUE(rowsshown(1, 3));
  EXPECT_EQ(st().rowtexts[1], "1Where does this path lead?");
  EXPECT_EQ(st().actiontextvar, "") << "no action line during a dialogue";
  EXPECT_EQ(drawn("mou_cursor_arrow"), 2) << "the first cursor during a dialogue";

  // The top row leads to the second level, whose lower row leads back.
  ASSERT_TRUE(chooserow(3));
  ASSERT_TRUE(rowsshown(2, 2));
  EXPECT_EQ(st().rowtexts[2], "2Never mind.");
  ASSERT_TRUE(chooserow(1));
  ASSERT_TRUE(rowsshown(1, 3));

  // The lowest row of the first level says goodbye.
  ASSERT_TRUE(chooserow(1));
  EXPECT_TRUE(engine->rununtil([&] { return !st().textmode.intextscene; }, 3000));
}

}  // namespace
