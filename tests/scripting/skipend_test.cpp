// The end of a skipped cutscene, however it comes: `stopskip` (also run first by `cutscene`),
// the cutscene running out, or a minicut's action queue running dry. Each gives the frame timer
// its normal speed back and runs the music and then the room that the skipped commands left
// behind.
#include "platform/doubles/fakeclock.h"
#include "platform/frametimer.h"
#include "platform/registry.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

class SkipEnd : public TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    plat::services().timer = &timer;
    timer.setSpeed(10000);  // what skipping runs at
    s().effects.slowmotionist = 255;
    emptytext("d");
  }
  // A skip in progress with a deferred music and room.
  void skipping(const std::string& music = "setstring(d;[d]m)",
                const std::string& room = "setstring(d;[d]r)") {
    s().cutmode.incutscene = true;
    s().cutmode.jumpover = true;
    s().cutmode.lastmusic = music;
    s().cutmode.lastroom = room;
  }
  void expectended() {
    EXPECT_FALSE(s().cutmode.jumpover);
    EXPECT_EQ(s().cutmode.lastmusic, "");
    EXPECT_EQ(s().cutmode.lastroom, "");
  }
  plat::FakeClock standing;
  plat::FrameTimer timer{standing};
};

// ---- stopskip --------------------------------------------------------------------------------

TEST_F(SkipEnd, StopskipRunsTheMusicThenTheRoomThenWaits) {
  struct {
    const char* music;
    const char* room;
    const char* ran;
  } cases[] = {{"setstring(d;[d]m)", "setstring(d;[d]r)", "mr"},
               {"", "setstring(d;[d]r)", "r"},
               {"setstring(d;[d]m)", "", "m"},
               {"", "", ""}};
  for (const auto& c : cases) {
    emptytext("d");
    s().mainwait = 0;
    skipping(c.music, c.room);
    eng::runfrom("mai", "stopskip()");
    EXPECT_EQ(var("d"), c.ran) << c.music << " / " << c.room;
    expectended();
    EXPECT_EQ(s().mainwait, 25) << "then wait(0.5) holds the source that ran it";
  }
}

TEST_F(SkipEnd, StopskipWithoutASkipDoesNothing) {
  skipping();
  s().cutmode.jumpover = false;
  eng::runfrom("mai", "stopskip()");
  EXPECT_EQ(var("d"), "");
  EXPECT_EQ(s().cutmode.lastmusic, "setstring(d;[d]m)");
  EXPECT_EQ(s().mainwait, 0);
  EXPECT_EQ(timer.speed(), 10000);
}

// stopskip gives the timer its speed back only where that speed is off: slow motion is on, or
// the speed differs from 50 x gamespeed.
TEST_F(SkipEnd, StopskipGivesTheTimerItsSpeedBack) {
  struct {
    const char* name;
    double speed;
    bool slowmotion;
    int32_t level;
    double gamespeed;
    double after;
  } cases[] = {{"skipping", 10000, false, 255, 1.0, 50},
               {"skippingatdoublespeed", 10000, false, 255, 2.0, 100},
               {"slowmotion", 50, true, 102, 1.0, 20},
               {"normalspeedkept", 50, false, 102, 1.0, 50}};
  for (const auto& c : cases) {
    timer.setSpeed(c.speed);
    s().effects.slowmotionon = c.slowmotion;
    s().effects.slowmotionist = c.level;
    s().gamespeed = c.gamespeed;
    skipping();
    eng::docommand("stopskip()");
    EXPECT_DOUBLE_EQ(timer.speed(), c.after) << c.name;
  }
}

// ---- cutscene runs stopskip first ------------------------------------------------------------

TEST_F(SkipEnd, CutsceneEndsTheSkipBeforeItStarts) {
  script(1, "outro", {"setstring(o;1)"});
  skipping();
  s().cutmode.name_of_scene = "intro";
  s().scriptrun.trace.clear();  // only what this command starts
  eng::runfrom(eng::kSourceCutscene, "cutscene(outro)");
  EXPECT_EQ(var("d"), "mr");
  expectended();
  ASSERT_GE(s().scriptrun.trace.size(), 5u);
  EXPECT_EQ(s().scriptrun.trace[1].command, "stopskip()");
  EXPECT_EQ(s().scriptrun.trace[4].command, "wait(0.5)");
  EXPECT_EQ(s().cutmode.name_of_scene, "outro");
  EXPECT_EQ(s().actionwait, 1) << "the new cutscene starts at the next tick, not after 0.5 s";
}

TEST_F(SkipEnd, CutsceneOfNoScriptStillEndsTheSkip) {
  skipping();
  s().cutmode.name_of_scene = "intro";
  s().cuthidemouse = false;
  eng::runfrom("cut", "cutscene(nosuch;donthide)");
  EXPECT_EQ(var("d"), "mr");
  expectended();
  EXPECT_TRUE(s().cuthidemouse);
  EXPECT_EQ(s().cutmode.name_of_scene, "intro");
  EXPECT_TRUE(s().cutmode.incutscene) << "the running cutscene goes on";
}

TEST_F(SkipEnd, CutsceneDuringADialogueLeavesTheSkipAlone) {
  script(1, "outro", {"setstring(o;1)"});
  skipping();
  s().textmode.intextscene = true;
  eng::docommand("cutscene(outro)");
  EXPECT_EQ(var("d"), "");
  EXPECT_TRUE(s().cutmode.jumpover);
}

// ---- the tick ends a skip --------------------------------------------------------------------

struct SpeedCase {
  const char* name;
  double speed;  // the timer's speed while skipping
  bool slowmotion;
  int32_t level;       // slowmotionist
  double cutsceneend;  // the speed after a skipped cutscene ends
  double minicutend;   // after a skipped minicut ends
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SkipEndSpeed : public SkipEnd, public ::testing::WithParamInterface<SpeedCase> {
 protected:
  void SetUp() override {
    SkipEnd::SetUp();
    const SpeedCase& c = GetParam();
    timer.setSpeed(c.speed);
    s().effects.slowmotionon = c.slowmotion;
    s().effects.slowmotionist = c.level;
    s().effects.slowmotionsoll = c.level;  // slow motion on holds its level
  }
};

TEST_P(SkipEndSpeed, CutsceneEndSetsTheSpeedOnlyWhereItIsOff) {
  runcutscene(1, "intro", {"setstring(d;[d]c)"});
  skipping();
  tick();
  EXPECT_EQ(var("d"), "cmr");
  expectended();
  EXPECT_FALSE(s().cutmode.incutscene);
  EXPECT_NEAR(timer.speed(), GetParam().cutsceneend, 1e-9);
}

TEST_P(SkipEndSpeed, MinicutEndSetsTheSpeedAlways) {
  for (bool queued : {true, false}) {
    emptytext("d");
    skipping();
    s().cutmode.fakecut = true;
    s().actionwait = 0;
    // The queue runs out during the action-queue step, or is already empty.
    s().actionqueue = queued ? Lines{"setstring(d;[d]a)"} : Lines{};
    timer.setSpeed(GetParam().speed);
    tick();
    EXPECT_EQ(var("d"), queued ? "amr" : "mr");
    expectended();
    EXPECT_FALSE(s().cutmode.fakecut);
    EXPECT_FALSE(s().cutmode.incutscene);
    EXPECT_NEAR(timer.speed(), GetParam().minicutend, 1e-9) << "queued " << queued;
  }
}

INSTANTIATE_TEST_SUITE_P(Tick, SkipEndSpeed,
                         ::testing::Values(SpeedCase{"skipping", 10000, false, 255, 50, 50},
                                           SpeedCase{"slowmotion", 10000, true, 102, 20, 20},
                                           // Slow motion off and not fading: the tick's easing has
                                           // put the level back to full before the skip ends.
                                           SpeedCase{"normalspeed", 50, false, 102, 50, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkipEnd, MinicutEndWithoutASkipKeepsItsDeferredTexts) {
  s().cutmode.incutscene = true;
  s().cutmode.fakecut = true;
  s().cutmode.lastmusic = "setstring(d;[d]m)";
  timer.setSpeed(50);
  s().effects.slowmotionist = 102;
  tick();
  EXPECT_FALSE(s().cutmode.incutscene);
  EXPECT_EQ(var("d"), "");
  EXPECT_EQ(s().cutmode.lastmusic, "setstring(d;[d]m)");
  EXPECT_EQ(timer.speed(), 50);
}

}  // namespace
}  // namespace ticktest
