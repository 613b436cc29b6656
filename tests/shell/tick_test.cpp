// The processing tick: what still runs in each state, the zero-time guard, the movie wait, the
// queued command, the loading states and the hover after a cutscene.
#include <functional>

#include "platform/doubles/fakeclock.h"
#include "platform/frametimer.h"
#include "platform/registry.h"
#include "state/statenames.h"
#include "support/tickfixture.h"
#include "world/ticktime.h"

namespace ticktest {
namespace {

using eng::Engine;

// What one tick moved, one flag per step watched.
struct Moved {
  bool devgesture, clockread, queued, doubleclick, inputcounters, scriptwaits;
  bool operator==(const Moved&) const = default;
};

void PrintTo(const Moved& m, std::ostream* os) {
  *os << "{devgesture " << m.devgesture << ", clockread " << m.clockread << ", queued " << m.queued
      << ", doubleclick " << m.doubleclick << ", inputcounters " << m.inputcounters
      << ", scriptwaits " << m.scriptwaits << "}";
}

struct StateCase {
  const char* name;
  std::function<void(Engine&, double now)> setup;
  Moved moved;
};

class StillRuns : public TickTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StillRuns, OnlyTheStepsOfTheStateMove) {
  Engine& st = s();
  st.devkeyheld = true;
  st.queuedcountdown = 10;
  st.doubleclickcount = 10;
  st.keytable[65].timer = 5;
  st.mainwait = 5;
  clock.advance(20);
  double now = eng::tickclockdays();
  GetParam().setup(st, now);
  eng::processgame();
  Moved got{st.devkeyticks == 1,      st.lasttime == now,         st.queuedcountdown == 9,
            st.doubleclickcount == 9, st.keytable[65].timer == 4, st.mainwait == 4};
  EXPECT_EQ(got, GetParam().moved);
}

const double kDay = 1.0 / 86400;  // one second in days

INSTANTIATE_TEST_SUITE_P(
    Tick, StillRuns,
    ::testing::Values(
        StateCase{"ingame", [](Engine&, double) {}, {true, true, true, true, true, true}},
        StateCase{"moviewaitahead",
                  [](Engine& st, double now) {
                    st.moviewaitflag = true;
                    st.moviewaituntil = now + kDay;
                  },
                  {false, false, false, false, false, false}},
        StateCase{"moviewaitover",
                  [](Engine& st, double now) {
                    st.moviewaitflag = true;
                    st.moviewaituntil = now - kDay / 1000;
                  },
                  {true, true, true, true, true, true}},
        StateCase{"paused",
                  [](Engine& st, double) { st.paused = true; },
                  {true, false, false, false, false, false}},
        StateCase{"zerotimeguard",
                  [](Engine& st, double now) {
                    st.zerotickstate = 3;
                    st.lasttime = now;
                  },
                  {true, true, false, false, false, false}},
        StateCase{"menuopen",
                  [](Engine& st, double) {
                    st.menuopen = true;
                    st.menufadein = true;  // faded in: the menu's own fade keeps it open
                  },
                  {true, true, true, true, false, false}},
        StateCase{"preloading",
                  [](Engine& st, double) { st.gamestate = eng::kPreloading; },
                  {false, false, false, false, false, false}},
        StateCase{"isloading",
                  [](Engine& st, double) { st.gamestate = eng::kIsloading; },
                  {false, false, false, false, false, false}},
        StateCase{"loadingdone",
                  [](Engine& st, double) { st.gamestate = eng::kLoadingdone; },
                  {false, false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Zero-time guard -------------------------------------------------------------------------

TEST_F(TickTest, ClockStandingStillSkipsFromTheFourthTickUntilItMoves) {
  clockmoves = false;
  s().doubleclickcount = 100;
  tick(5);
  EXPECT_EQ(s().doubleclickcount, 97) << "ticks 1 to 3 work, 4 and 5 end at the guard";
  EXPECT_EQ(s().zerotickstate, 3);

  clock.advance(1);  // after a skip, a new time only brings the guard back to state 1...
  tick();
  EXPECT_EQ(s().doubleclickcount, 96);
  EXPECT_EQ(s().zerotickstate, 1);
  clock.advance(1);  // ...and a second one to 0
  tick();
  EXPECT_EQ(s().zerotickstate, 0);
  EXPECT_EQ(s().doubleclickcount, 95);

  clockmoves = true;
  tick(10);
  EXPECT_EQ(s().doubleclickcount, 85) << "a moving clock never trips the guard";
}

TEST_F(TickTest, ClockStandingStillSkipsNothingAtRaisedSpeed) {
  plat::FakeClock standing;
  plat::FrameTimer timer(standing);
  timer.setSpeed(150);  // the fastest game speed
  plat::services().timer = &timer;
  s().gamespeed = 3.0;
  s().effects.slowmotionist = 255;
  clockmoves = false;
  s().doubleclickcount = 100;
  tick(20);
  plat::services().timer = nullptr;
  EXPECT_EQ(s().doubleclickcount, 80);
}

// ---- Movie wait ------------------------------------------------------------------------------

TEST_F(TickTest, MovieWaitOverMidnightEndsAfterItsSeconds) {
  // The clock stands 1 s before a day boundary; the wait lasts 2.5 s, so it ends in the next
  // "day". Read as a time of day the deadline would lie beyond 1.0 and never come.
  clock = plat::FakeClock(86400000 - 1000);
  s().moviewaitflag = true;
  s().moviewaituntil = eng::tickclockdays() + 2.5 * kDay;
  s().doubleclickcount = 1000;
  tick(125);  // 2.5 s
  EXPECT_TRUE(s().moviewaitflag);
  EXPECT_EQ(s().doubleclickcount, 1000);
  tick();
  EXPECT_FALSE(s().moviewaitflag);
  EXPECT_EQ(s().doubleclickcount, 999);
}

// ---- Queued command --------------------------------------------------------------------------

TEST_F(TickTest, QueuedCommandRunsOnTheFourthTick) {
  s().queuedcountdown = 5;
  s().queuedcommand = "setstring(ran;yes)";
  tick(3);
  EXPECT_EQ(var("ran"), "");
  tick();
  EXPECT_EQ(var("ran"), "yes");
  EXPECT_EQ(s().queuedcountdown, 1);
  EXPECT_EQ(s().fadestate, eng::kFadeFull);
}

TEST_F(TickTest, QueuedCountdownSixTurnsIntoTheFadeInNextTick) {
  s().fadestate = eng::kFadeEmpty;
  s().fadestyle = 1;  // a fade that takes a while, so the state is seen
  s().fadelevel = -130;
  s().queuedcountdown = 6;
  s().queuedcommand = "setstring(ran;yes)";
  tick();
  EXPECT_EQ(s().fadestate, eng::kFadeIn);
  EXPECT_EQ(s().queuedcountdown, 0);
  tick(10);
  EXPECT_EQ(var("ran"), "");
}

TEST_F(TickTest, VideoIsStoppedByTheTickThatUsesUpItsCount) {
  s().videoticks = 2;
  tick();
  EXPECT_EQ(s().videoticks, 1);
  for (const eng::Rtracedcommand& t : s().scriptrun.trace)
    EXPECT_NE(t.command, "stopavi()") << "one tick of the count is left";
  tick();
  EXPECT_EQ(s().videoticks, 0);
  ASSERT_FALSE(s().scriptrun.trace.empty());
  EXPECT_EQ(s().scriptrun.trace.back().command, "stopavi()");
}

// ---- Loading states --------------------------------------------------------------------------

TEST_F(TickTest, LoadingPictureNotShownYetHoldsPrepreloading) {
  s().gamestate = eng::kPrepreloading;
  s().loadingimage.id = 7;
  tick(3);
  EXPECT_EQ(s().gamestate, eng::kPrepreloading);
  s().loadingshown = true;
  tick();
  EXPECT_EQ(s().gamestate, eng::kPreloading);
  tick(3);
  EXPECT_EQ(s().gamestate, eng::kPreloading) << "the loading screen moves it on, not the tick";
}

TEST_F(TickTest, LoadingRunsTheLoaderOnceInsideTheTick) {
  // No archives are registered, so the loader finds no game.dat: it says so and forces the close
  // instead of leaving the game on the loading screen.
  s().gamestate = eng::kPrepreloading;
  s().loadingimage.id = -1;
  tick();
  EXPECT_EQ(s().gamestate, eng::kPreloading);
  s().gamestate = eng::kLoading;  // the loading screen's fade-in is over
  tick();
  const int said = consolelines("game.dat cannot be opened");
  EXPECT_GE(said, 1);
  EXPECT_TRUE(s().forceclose);
  EXPECT_EQ(s().gamestate, eng::kClosing);
  tick(3);
  EXPECT_EQ(consolelines("game.dat cannot be opened"), said) << "the loader ran once";
}

// ---- Errors and closing ----------------------------------------------------------------------

TEST_F(TickTest, AnErrorEndsItsStepOnlyAndTheNextStepsRun) {
  // A room number no table holds stops the script step where it reads the room; the character
  // step after it still releases the walk wait, and the next tick goes through the same way.
  s().currentroom = 5000;
  s().mainwait = -1;
  s().roomchars[1].instance = "bob";
  s().roomchars[1].dowait4 = true;
  s().roomchars[1].aktion = 1;
  s().roomchars[1].lookto = 999;
  tick();
  EXPECT_EQ(s().mainwait, 0);
  EXPECT_EQ(consolelines("Tick step 'script sources'"), 1);
  s().mainwait = -1;
  s().roomchars[1].dowait4 = true;
  tick();
  EXPECT_EQ(s().mainwait, 0) << "the next tick goes through the same way";
}

TEST_F(TickTest, AStepErrorThatRepeatsEveryTickIsLoggedOnceWhileItRepeats) {
  const std::string line = "Tick step 'script sources'";
  s().currentroom = 5000;
  tick(100);
  EXPECT_EQ(consolelines(line), 1);
  s().currentroom = 1;
  tick();
  s().currentroom = 5000;
  tick(100);
  EXPECT_EQ(consolelines(line), 2) << "it stopped for a tick and came back";
  s().currentroom = 6000;
  tick();
  EXPECT_EQ(consolelines(line), 3) << "a different error";
}

TEST_F(TickTest, CutsceneEndHoversAnewBeforeTheSourcesAfterIt) {
  // The cutscene ends in this tick: the thing under the mouse is to get its event anew, between
  // the cutscene and the sources after it, and only once.
  emptytext("order");
  runcutscene(1, "intro", {"setstring(order;[order]C)"});
  s().enterexitqueue = {"setstring(order;[order]E)"};
  tick();
  EXPECT_EQ(var("order"), "CE");
  EXPECT_FALSE(s().cutmode.incutscene);
  EXPECT_EQ(s().lasthovername, std::string(22, 'a'));
  EXPECT_FALSE(s().rehoverdue) << "the tick hovered anew";
}

}  // namespace
}  // namespace ticktest
