#include "platform/frametimer.h"

#include <gtest/gtest.h>

namespace {

// A clock that only moves when the timer sleeps or a frame says it took time.
struct SleepCountingClock : plat::Clock {
  double now = 0;
  double slept = 0;
  double monotonicMs() const override { return now; }
  plat::LocalTime localTime() const override { return {}; }
  void sleepMs(double ms) override {
    now += ms;
    slept += ms;
  }
};

struct Rig : SleepCountingClock {
  plat::FrameTimer timer{*this};
  int ticks = 0;

  // One idle pass whose frame takes `frameMs` and processes unless told not to.
  void pass(double frameMs = 0, bool process = true) {
    timer.idle([&] {
      now += frameMs;
      if (process) timer.process([&] { ++ticks; });
    });
  }
};

TEST(FrameTimer, RunsFiftyTicksAndAtMostAHundredFramesPerSimulatedSecond) {
  Rig c;
  int frames = 0;
  while (c.now < 1000) {
    c.timer.idle([&] {
      ++frames;
      c.timer.process([&] { ++c.ticks; });
    });
  }
  EXPECT_EQ(frames, 100);
  // The first pass has nothing behind it; the time of the last pass is collected by the next.
  EXPECT_EQ(c.ticks, 49);
  c.pass();
  EXPECT_EQ(c.ticks, 50);
}

TEST(FrameTimer, SlowFramesStillGetFiftyTicksASecond) {
  Rig c;
  c.pass();
  while (c.now < 1000) c.pass(40);  // 25 frames a second
  c.pass(40);
  EXPECT_EQ(c.ticks, 50);
}

TEST(FrameTimer, AStallCatchesUpAtMostEightTicks) {
  Rig c;
  c.pass();
  c.pass(1000);  // the frame itself stalls for a second
  int before = c.ticks;
  c.pass();
  EXPECT_EQ(c.ticks - before, 8);
}

TEST(FrameTimer, APassThatDidNotProcessLosesItsTime) {
  Rig c;
  auto due = [&] { return c.ticks + c.timer.accumulator(); };
  c.pass();
  c.pass();
  c.pass(200, false);  // 200 ms for which nobody took ticks
  double before = due();
  c.pass();  // collects the unprocessed pass: dropped
  EXPECT_DOUBLE_EQ(due(), before);
  c.pass();  // collects a normal 10 ms pass: half a tick
  EXPECT_DOUBLE_EQ(due(), before + 0.5);
}

TEST(FrameTimer, HighSpeedIsCappedAtEightTicksPerPass) {
  Rig c;
  c.timer.setSpeed(10000);
  c.pass();
  for (int i = 1; i <= 5; ++i) {
    int before = c.ticks;
    c.pass();
    EXPECT_EQ(c.ticks - before, 8) << "pass " << i;
  }
}

TEST(FrameTimer, ResetEmptiesTheAccumulator) {
  Rig c;
  c.pass();
  c.pass(3);
  c.timer.idle([] {});  // samples 1.5 ticks' worth, takes none
  EXPECT_GE(c.timer.accumulator(), 1.0);
  c.timer.reset();
  EXPECT_EQ(c.timer.accumulator(), 0.0);
  int before = c.ticks;
  c.timer.process([&] { ++c.ticks; });
  EXPECT_EQ(c.ticks, before);
}

TEST(FrameTimer, NestedProcessDoesNotRunTheSameTicksTwice) {
  Rig c;
  c.timer.setSpeed(300);  // three ticks per 10 ms pass
  c.pass();
  int outer = 0, nested = 0;
  c.timer.idle([&] {
    c.timer.process([&] {
      ++outer;
      // A tick that repaints, as the loader does, re-enters the frame handler.
      c.timer.process([&] { ++nested; });
    });
  });
  EXPECT_EQ(outer, 3);
  EXPECT_EQ(nested, 0);
}

TEST(FrameTimer, DisabledTimerOnlySleepsFiveMilliseconds) {
  Rig c;
  c.timer.setEnabled(false);
  bool called = false;
  c.timer.idle([&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_DOUBLE_EQ(c.slept, 5.0);
}

TEST(FrameTimer, MeasuresTheFrameRateOverEachSecond) {
  Rig c;
  while (c.now <= 2000) c.pass(25);  // frames slower than the cap: 40 a second
  EXPECT_EQ(c.timer.frameRate(), 40);
}

}  // namespace
