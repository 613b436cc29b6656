// The processing tick: what still runs in each state, the zero-time guard, the movie wait, the
// queued command, the loading states and a close asked for in the middle of a tick.
#include <functional>

#include "platform/frametimer.h"
#include "state/services.h"
#include "tickfixture.h"

namespace ticktest {
namespace {

using eng::Engine;

// What one tick moved, one flag per step watched.
struct Moved {
  bool devgesture, clockread, queued, doubleclick, inputcounters, scriptwaits;
  bool operator==(const Moved&) const = default;
};

void PrintTo(const Moved& m, std::ostream* os) {
  *os << "{devgesture " << m.devgesture << ", clockread " << m.clockread << ", queued "
      << m.queued << ", doubleclick " << m.doubleclick << ", inputcounters " << m.inputcounters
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
  ms += 20;
  double now = eng::tickclockdays();
  GetParam().setup(st, now);
  eng::processgame();
  Moved got{st.devkeyticks == 1,         st.lasttime == now,        st.queuedcountdown == 9,
            st.doubleclickcount == 9,    st.keytable[65].timer == 4, st.mainwait == 4};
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
        StateCase{"paused", [](Engine& st, double) { st.paused = true; },
                  {true, false, false, false, false, false}},
        StateCase{"zerotimeguard",
                  [](Engine& st, double now) {
                    st.zerotickstate = 3;
                    st.lasttime = now;
                  },
                  {true, true, false, false, false, false}},
        StateCase{"menuopen", [](Engine& st, double) { st.menuopen = true; },
                  {true, true, true, true, false, false}},
        StateCase{"preloading", [](Engine& st, double) { st.gamestate = "preloading"; },
                  {false, false, false, false, false, false}},
        StateCase{"isloading", [](Engine& st, double) { st.gamestate = "isloading"; },
                  {false, false, false, false, false, false}},
        StateCase{"loadingdone", [](Engine& st, double) { st.gamestate = "loadingdone"; },
                  {false, false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Zero-time guard -------------------------------------------------------------------------

TEST_F(TickTest, ClockStandingStillSkipsFromTheFourthTickUntilItMoves) {
  clockmoves = false;
  s().doubleclickcount = 100;
  tick(5);
  EXPECT_EQ(s().doubleclickcount, 97) << "ticks 1 to 3 work, 4 and 5 end at the guard";
  EXPECT_EQ(s().zerotickstate, 3);

  ms += 1;  // after a skip, a new time only brings the guard back to state 1...
  tick();
  EXPECT_EQ(s().doubleclickcount, 96);
  EXPECT_EQ(s().zerotickstate, 1);
  ms += 1;  // ...and a second one to 0
  tick();
  EXPECT_EQ(s().zerotickstate, 0);
  EXPECT_EQ(s().doubleclickcount, 95);

  clockmoves = true;
  tick(10);
  EXPECT_EQ(s().doubleclickcount, 85) << "a moving clock never trips the guard";
}

TEST_F(TickTest, ClockStandingStillSkipsNothingAtRaisedSpeed) {
  plat::FrameTimer timer([] { return 0.0; }, [](double) {});
  timer.setSpeed(10000);  // skipping a cutscene
  eng::services().timer = &timer;
  clockmoves = false;
  s().doubleclickcount = 100;
  tick(20);
  eng::resetservices();
  EXPECT_EQ(s().doubleclickcount, 80);
}

// ---- Movie wait ------------------------------------------------------------------------------

TEST_F(TickTest, MovieWaitOverMidnightEndsAfterItsSeconds) {
  // The clock stands 1 s before a day boundary; the wait lasts 2.5 s, so it ends in the next
  // "day". Read as a time of day the deadline would lie beyond 1.0 and never come.
  ms = 86400000 - 1000;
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
  EXPECT_EQ(s().fadestate, "voll");
}

TEST_F(TickTest, QueuedCountdownSixTurnsIntoTheFadeInNextTick) {
  s().fadestate = "leer";
  s().queuedcountdown = 6;
  s().queuedcommand = "setstring(ran;yes)";
  tick();
  EXPECT_EQ(s().fadestate, "fadein");
  EXPECT_EQ(s().queuedcountdown, 0);
  tick(10);
  EXPECT_EQ(var("ran"), "");
}

TEST_F(TickTest, VideoWithTwoTicksLeftIsStoppedAtTheNextTick) {
  s().scriptrun.tracing = true;
  s().videoticks = 2;
  tick();
  EXPECT_EQ(s().videoticks, 1);
  ASSERT_FALSE(s().scriptrun.trace.empty());
  EXPECT_EQ(s().scriptrun.trace.back().command, "stopavi()");
}

// ---- Loading states --------------------------------------------------------------------------

TEST_F(TickTest, LoadingPictureNotShownYetHoldsPrepreloading) {
  s().gamestate = "prepreloading";
  s().loadingimage.id = 7;
  tick(3);
  EXPECT_EQ(s().gamestate, "prepreloading");
  s().loadingshown = true;
  tick();
  EXPECT_EQ(s().gamestate, "preloading");
  tick(3);
  EXPECT_EQ(s().gamestate, "preloading") << "the loading screen moves it on, not the tick";
}

TEST_F(TickTest, LoaderRunsOnceInsideTheTickAndNestedTicksEndAtOnce) {
  s().gamestate = "prepreloading";
  s().loadingimage.id = -1;
  int loads = 0;
  std::string seen;
  eng::tickhooks().loadgamedata = [&] {
    ++loads;
    seen = s().gamestate;
    s().doubleclickcount = 5;
    tick(3);  // the loader's repaints run ticks of their own
    s().gamestate = "loadingdone";
  };
  tick();
  EXPECT_EQ(s().gamestate, "preloading");
  s().gamestate = "loading";  // the loading screen's fade-in is over
  tick();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(seen, "isloading");
  EXPECT_EQ(s().doubleclickcount, 5) << "nested ticks did nothing";
  EXPECT_EQ(s().gamestate, "loadingdone");
  tick(3);
  EXPECT_EQ(loads, 1);
}

TEST_F(TickTest, WithoutALoaderTheLoadEndsAtOnceWithAConsoleLine) {
  eng::tickhooks().loadgamedata = nullptr;
  s().gamestate = "loading";
  tick();
  EXPECT_EQ(s().gamestate, "loadingdone");
  EXPECT_EQ(consolelines("No game loader"), 1);
}

// ---- Errors and closing ----------------------------------------------------------------------

TEST_F(TickTest, AnErrorEndsItsStepOnlyAndTheNextStepsRun) {
  // A room number no table holds stops the script step where it reads the room; the character
  // step after it still releases the walk wait, and the next tick goes through the same way.
  s().currentroom = 5000;
  s().mainwait = -1;
  s().roomchars[1].dowait4 = true;
  s().roomchars[1].aktion = 1;
  s().roomchars[1].lookto = 999;
  tick();
  EXPECT_EQ(s().mainwait, 0);
  EXPECT_EQ(consolelines("Tick step 'script sources'"), 1);
  tick();
  EXPECT_EQ(consolelines("Tick step 'script sources'"), 2);
}

TEST_F(TickTest, CloseAskedForInsideATickEndsItAtOnce) {
  // A cutscene that ends in this tick gives the thing under the mouse its event anew; here that
  // event closes the game. No source after the cutscene, and no step after the scripts, runs.
  emptytext("order");
  runcutscene(1, "intro", {"setstring(order;[order]C)"});
  eng::tickhooks().rehover = [this] { s().gamestate = "closing"; };
  s().enterexitqueue = {"setstring(order;[order]E)"};
  runfunction(1, {"setstring(order;[order]F)"});
  s().actionqueue = {"setstring(order;[order]A)"};
  s().loop1queue = {"setstring(order;[order]L)"};
  s().mainwait = -1;
  s().roomchars[1].dowait4 = true;
  s().roomchars[1].aktion = 1;
  s().roomchars[1].lookto = 999;
  tick();
  EXPECT_EQ(var("order"), "C");
  EXPECT_EQ(s().mainwait, -1) << "the character step after the scripts did not run";
  tick(3);
  EXPECT_EQ(var("order"), "C");
}

}  // namespace
}  // namespace ticktest
