// How the tick eases the screen effects a script started or stopped: the glow's pulse, the zoom
// in slow and fast steps, slow motion with the frame timer's speed, the old film's flicker,
// scratches and dust, the drugged corners and the monitor's roll.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/doubles/fakeclock.h"
#include "platform/frametimer.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "support/casename.h"
#include "support/enginefixture.h"
#include "support/highestrandom.h"
#include "world/effects.h"

namespace {

using testing_support::NameFrom;

// A 640 × 480 game whose random draws all give their highest value, and a frame timer.
class EffectEasing : public testing_support::EngineTest {
 protected:
  // Each test installs its own random source and frame timer into the platform services, so
  // updatescreeneffects draws from HighestRandom and sets the speed of this FrameTimer; the 640 ×
  // 480 size bounds the scratches, the dust and the monitor's roll.
  void SetUp() override {
    EngineTest::SetUp();
    plat::services().random = &random;
    plat::services().timer = &timer;
    s().gamewidth = 640;
    s().gameheight = 480;
  }
  eng::Reffects& fx() { return s().effects; }
  // One call runs only the screen-effect upkeep, not a whole game tick, so each call is exactly
  // one easing step.
  void tick() { eng::updatescreeneffects(); }

  // Every draw gives its highest value, which makes new targets, speeds and positions in the tests
  // below predictable to the pixel.
  testing_support::HighestRandom random;
  plat::FakeClock standing;
  // The timer is built on standing, so it must be declared after it; members are initialised in
  // declaration order.
  plat::FrameTimer timer{standing};
};

// ---- Zoom ------------------------------------------------------------------------------------

struct ZoomCase {
  const char* name;
  // skipping sets both incutscene and jumpover together, the state of a cutscene being skipped.
  bool on, fade, slow, skipping;
  // ist is the zoom before the first tick and soll its target.
  int32_t ist, soll;
  std::vector<int32_t> after;  // zoomist after each tick
};

// gtest prints a failing parameter through this overload, so the case appears by its name.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class ZoomEasing : public EffectEasing, public ::testing::WithParamInterface<ZoomCase> {};

// It runs as many ticks as after has entries and compares the whole sequence at once, so both a
// wrong step size and a wrong stopping point show.
TEST_P(ZoomEasing, StepsTowardItsTargetOrBackToAHundred) {
  const ZoomCase& c = GetParam();
  fx().zoomon = c.on;
  fx().zoomfade = c.fade;
  fx().zoomslow = c.slow;
  fx().zoomist = c.ist;
  fx().zoomsoll = c.soll;
  s().cutmode.incutscene = s().cutmode.jumpover = c.skipping;
  std::vector<int32_t> got;
  for (size_t k = 0; k < c.after.size(); ++k) {
    tick();
    got.push_back(fx().zoomist);
  }
  EXPECT_EQ(got, c.after);
}

// From 100 toward 108 at two a tick the zoom gives 102, 104, 106, 108 and then holds; an odd
// target such as 103 is never hit by steps of two, so it swings 102, 104, 102, 104. When off, it
// eases back toward 100 whatever soll says (120 gives 118, 90 gives 91), or jumps to 100 without
// fading or while a cutscene is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomEasing,
    ::testing::Values(
        ZoomCase{
            "fading in two a tick", true, true, false, false, 100, 108, {102, 104, 106, 108, 108}},
        ZoomCase{"fading slowly one a tick", true, true, true, false, 100, 97, {99, 98, 97, 97}},
        ZoomCase{"without fading at once", true, false, false, false, 100, 150, {150, 150}},
        ZoomCase{"two a tick swings round an odd target",
                 true,
                 true,
                 false,
                 false,
                 100,
                 103,
                 {102, 104, 102, 104}},
        ZoomCase{
            "off fading back to a hundred", false, true, false, false, 120, 140, {118, 116, 114}},
        ZoomCase{"off fading slowly back", false, true, true, false, 90, 60, {91, 92, 93}},
        ZoomCase{"off without fading at once", false, false, false, false, 140, 140, {100, 100}},
        ZoomCase{
            "off while a cutscene is skipped at once", false, true, false, true, 140, 140, {100}}),
    NameFrom<&ZoomCase::name>{});

// ---- Slow motion -----------------------------------------------------------------------------

struct SlowCase {
  const char* name;
  bool on, fade;
  // soll is the target level and ist the current one; 255 is full speed, as the cases that end at
  // 255 with a speed of 50 show.
  int32_t soll, ist;
  double gamespeed;
  double speedbefore;          // the frame timer's speed before the first tick
  std::vector<int32_t> after;  // slowmotionist after each tick
  double speed;                // the frame timer's speed at the end
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

class SlowMotion : public EffectEasing, public ::testing::WithParamInterface<SlowCase> {};

// The expected speed is ist × 50 / 255 × gamespeed: a level of 250 at game speed 1 gives about
// 49.02, and 255 gives exactly 50.
TEST_P(SlowMotion, EasesTheLevelAndSetsTheTimersSpeedFromIt) {
  const SlowCase& c = GetParam();
  fx().slowmotionon = c.on;
  fx().slowmotionfade = c.fade;
  fx().slowmotionsoll = c.soll;
  fx().slowmotionist = c.ist;
  s().gamespeed = c.gamespeed;
  // Setting a speed first lets "off at full follows a faster game" show that the speed is set
  // anew, from 50 to 100, although the level stays at 255.
  timer.setSpeed(c.speedbefore);
  std::vector<int32_t> got;
  for (size_t k = 0; k < c.after.size(); ++k) {
    tick();
    got.push_back(fx().slowmotionist);
  }
  EXPECT_EQ(got, c.after);
  EXPECT_NEAR(timer.speed(), c.speed, 1e-9);
}

// The level only eases down: a target of 200 above a level of 150 leaves it at 150, and the speed
// follows 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlowMotion,
    ::testing::Values(
        SlowCase{"fading down one level a tick",
                 true,
                 true,
                 250,
                 255,
                 1.0,
                 50,
                 {254, 253, 252, 251, 250, 250},
                 250 * 50 / 255.0},
        SlowCase{"at once without fading", true, false, 127, 255, 1.0, 50, {127}, 127 * 50 / 255.0},
        SlowCase{"a target above the level is not eased up to",
                 true,
                 true,
                 200,
                 150,
                 1.0,
                 50,
                 {150, 150},
                 150 * 50 / 255.0},
        SlowCase{"the game's speed multiplies",
                 true,
                 false,
                 127,
                 127,
                 2.0,
                 50,
                 {127},
                 127 * 50 / 255.0 * 2},
        SlowCase{"off fading back up to full",
                 false,
                 true,
                 88,
                 252,
                 1.0,
                 252 * 50 / 255.0,
                 {253, 254, 255, 255},
                 50},
        SlowCase{
            "off back to full at once", false, false, 88, 100, 1.0, 100 * 50 / 255.0, {255}, 50},
        SlowCase{"off at full follows a faster game", false, true, 88, 255, 2.0, 50, {255}, 100}),
    NameFrom<&SlowCase::name>{});

// While the cutscene is skipped the timer runs at 10000, whatever the slow-motion level; the next
// tick without jumpover returns it to 127 × 50 / 255, about 24.9.
TEST_F(EffectEasing, ASkippedCutsceneRunsTheTimerFlatOutEvenInSlowMotion) {
  fx().slowmotionon = true;
  fx().slowmotionsoll = fx().slowmotionist = 127;
  s().cutmode.incutscene = s().cutmode.jumpover = true;
  tick();
  EXPECT_EQ(timer.speed(), 10000);
  s().cutmode.jumpover = false;
  tick();
  EXPECT_NEAR(timer.speed(), 127 * 50 / 255.0, 1e-9);
}

// ---- Glow ------------------------------------------------------------------------------------

struct GlowCase {
  const char* name;
  bool on, fade;
  // The glow's strength, between 0 and 1.
  double ist;
  std::vector<double> after;  // bloomist after each tick
};

void PrintTo(const GlowCase& c, std::ostream* os) { *os << c.name; }

class GlowEasing : public EffectEasing, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(GlowEasing, RisesAndFallsByItsFade) {
  const GlowCase& c = GetParam();
  fx().bloomon = c.on;
  fx().bloomfade = c.fade;
  fx().bloomist = c.ist;
  fx().bloomrising = c.on;  // as the start of the glow sets it
  // Each tick is checked with a tolerance because adding hundredths in double does not give exact
  // sums.
  for (size_t k = 0; k < c.after.size(); ++k) {
    tick();
    EXPECT_NEAR(fx().bloomist, c.after[k], 1e-9) << "after tick " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlowEasing,
    ::testing::Values(
        GlowCase{"fading in a hundredth a tick", true, true, 0.0, {0.01, 0.02, 0.03}},
        GlowCase{"without fading full at once and held", true, false, 0.0, {1.0, 1.0, 1.0}},
        GlowCase{"off fading out to nothing", false, true, 0.03, {0.02, 0.01, 0.0}},
        GlowCase{"off without fading gone at once", false, false, 0.7, {0.0}}),
    NameFrom<&GlowCase::name>{});

// Once risen, a fading glow pulses between half and full strength, a hundredth a tick, turning
// only at the ends.
TEST_F(EffectEasing, AFadingGlowPulsesBetweenHalfAndFull) {
  fx().bloomon = fx().bloomfade = fx().bloomrising = true;
  fx().bloomist = 0.0;
  // 99 ticks of a hundredth from 0 reach 0.99, one step under the top, so the loop below begins at
  // the first turn.
  for (int k = 0; k < 99; ++k) tick();
  ASSERT_NEAR(fx().bloomist, 0.99, 1e-9);
  double last = fx().bloomist;
  // direction starts upward because the glow has just been rising; tops and bottoms count the
  // turns seen.
  int direction = +1, tops = 0, bottoms = 0;
  for (int k = 0; k < 400; ++k) {
    tick();
    const double now = fx().bloomist;
    // Every value must stay between half, less one step, and full strength.
    ASSERT_GE(now, 0.49 - 1e-9) << "tick " << k;
    ASSERT_LE(now, 1.0 + 1e-9) << "tick " << k;
    const double step = now - last;
    // A tick that reaches full strength takes the first step down in the same tick.
    if (std::abs(step) < 1e-9) {
      EXPECT_GE(now, 0.98) << "held only at the top, tick " << k;
    } else {
      ASSERT_NEAR(std::abs(step), 0.01, 1e-9) << "tick " << k;
      const int d = step > 0 ? +1 : -1;
      // A change of sign in the step is a turn: a turn down must come from at least 0.98 and a
      // turn up from at most 0.51.
      if (d != direction) {
        if (d < 0) {
          ++tops;
          EXPECT_GE(last, 0.98) << "turned down below the top, tick " << k;
        } else {
          ++bottoms;
          EXPECT_LE(last, 0.51) << "turned up above half, tick " << k;
        }
      }
      direction = d;
    }
    last = now;
  }
  // Half a swing is 50 ticks at 0.01 a tick, so 400 ticks hold about four full swings, enough for
  // at least three turns each way.
  EXPECT_GE(tops, 3);
  EXPECT_GE(bottoms, 3);
}

// ---- Monitor ---------------------------------------------------------------------------------

TEST_F(EffectEasing, TheMonitorRollsTwelveLinesATickAndStartsOverAQuarterUp) {
  // Each case sets its own roll before its tick, so the cases do not depend on the order they run
  // in.
  struct Case {
    bool on;
    int32_t roll, after;
  } cases[] = {
      {true, -30, -18},  // twelve lines down
      {true, -12, 0},    // reaches the bottom
      {true, -13, -1},
      {true, -5, -114},  // five lines to the bottom, then a quarter of 480 up and six down
      {true, 0, -109},   // at the bottom: starts over at once
      {false, -30, -30},
  };
  for (const Case& c : cases) {
    fx().monitoron = c.on;
    fx().monitorroll = c.roll;
    tick();
    EXPECT_EQ(fx().monitorroll, c.after) << c.roll << (c.on ? " on" : " off");
  }
}

// ---- Old film --------------------------------------------------------------------------------

TEST_F(EffectEasing, TheOldFilmsLightFlickersBetweenOneAndFive) {
  fx().super8on = true;
  fx().super8light = 4;
  fx().super8lightup = true;
  std::vector<int32_t> got;
  for (int k = 0; k < 10; ++k) {
    tick();
    got.push_back(fx().super8light);
  }
  // The light steps by one a tick and turns at 5 and at 1, so from 4 going up it runs 5, down to
  // 1, and back up.
  EXPECT_EQ(got, (std::vector<int32_t>{5, 4, 3, 2, 1, 2, 3, 4, 5, 4}));
  fx().super8on = false;
  tick();
  EXPECT_EQ(fx().super8light, 4) << "still while off";
}

// Every draw gives its highest value, so a scratch away from the edges speeds up to the right.
TEST_F(EffectEasing, ScratchesTurnAtTheEdgesWithinFivePixelsATick) {
  // The scratch arrays are used from index 1 to 3 here.
  fx().super8on = true;
  struct Scratch {
    int32_t x, speed, xafter, speedafter;
  } scratches[] = {
      {100, 5, 105, 5},  // already at the fastest
      {5, -5, 1, -4},    // near the left edge: turns right
      {635, 2, 636, 1},  // near the right edge: turns left
  };
  // Each scratch's x after the tick is its old x plus its new speed: 100 + 5, 5 - 4 = 1, 635 + 1 =
  // 636.
  for (int32_t k = 1; k <= 3; ++k) {
    fx().super8scratchx[k] = scratches[k - 1].x;
    fx().super8scratchspeed[k] = scratches[k - 1].speed;
  }
  tick();
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(fx().super8scratchspeed[k], scratches[k - 1].speedafter) << "scratch " << k;
    EXPECT_EQ(fx().super8scratchx[k], scratches[k - 1].xafter) << "scratch " << k;
  }
}

TEST_F(EffectEasing, DustComesWhenItsWaitCountsDownToFour) {
  fx().super8on = true;
  // The wait drops by one a tick, and dust is placed on the tick it reaches 4.
  fx().super8dustwait = 6;
  tick();
  EXPECT_EQ(fx().super8dustwait, 5);
  EXPECT_EQ(fx().super8dust[1][1].x, 0) << "no dust yet";
  tick();
  EXPECT_EQ(fx().super8dustwait, 4);
  // Corners drawn in order from (x, y) = (639, 479) with every draw at its highest.
  const float want[4][2] = {{639, 479},
                            {639 + 5 + 29, 479 - 7 + 14},
                            {639 + 5 + 29, 479 + 5 + 29},
                            {639 - 7 + 14, 479 + 5 + 29}};
  // With every draw at its highest, both specks get the same four corners.
  for (int32_t d = 1; d <= 2; ++d)
    for (int32_t q = 1; q <= 4; ++q) {
      EXPECT_EQ(fx().super8dust[d][q].x, want[q - 1][0]) << "speck " << d << " corner " << q;
      EXPECT_EQ(fx().super8dust[d][q].y, want[q - 1][1]) << "speck " << d << " corner " << q;
    }
  // A wait of 1 goes below 1 on this tick and is drawn anew; the highest draw gives 19.
  fx().super8dustwait = 1;
  tick();
  EXPECT_EQ(fx().super8dustwait, 19) << "below 1 it waits 10 to 19 ticks anew";
}

// ---- Drugged ---------------------------------------------------------------------------------

TEST_F(EffectEasing, DruggedCornersWalkAPixelATickToNewTargets) {
  eng::Reffects& e = fx();
  e.druggedon = true;
  e.druggedrange = 10;
  e.druggedrest = false;
  // Corner 1 has reached its target, so it gets a new one, (9, 9), the highest point inside a
  // range of 10, and steps one pixel on each axis toward it.
  e.druggedist[1] = e.druggedsoll[1] = {0, 0};  // reached: gets a new target
  e.druggedist[2] = {3, 5};
  // Corner 2 moves one pixel on each axis, from (3, 5) to (4, 4), toward (6, 2).
  e.druggedsoll[2] = {6, 2};
  e.druggedist[3] = {4, 4};
  e.druggedsoll[3] = {4, 1};
  e.druggedist[4] = e.druggedsoll[4] = {7, 3};
  tick();
  EXPECT_EQ(e.druggedsoll[1], (eng::point{9, 9}));
  EXPECT_EQ(e.druggedist[1], (eng::point{1, 1}));
  EXPECT_EQ(e.druggedsoll[2], (eng::point{6, 2})) << "not reached: the target stays";
  EXPECT_EQ(e.druggedist[2], (eng::point{4, 4}));
  EXPECT_EQ(e.druggedist[3], (eng::point{4, 3})) << "one axis reached, the other moves";
  EXPECT_EQ(e.druggedsoll[4], (eng::point{9, 9}));
  EXPECT_EQ(e.druggedist[4], (eng::point{8, 4}));
}

TEST_F(EffectEasing, StoppedDruggedCornersComeToRestAtNothing) {
  eng::Reffects& e = fx();
  e.druggedon = false;
  e.druggedrest = false;
  // With the effect off, each corner steps a pixel toward (0, 0), and druggedrest becomes true on
  // the tick that leaves every checked corner at zero.
  e.druggedist[1] = {2, 0};
  e.druggedist[2] = {0, -1};
  tick();
  EXPECT_EQ(e.druggedist[1], (eng::point{1, 0}));
  EXPECT_EQ(e.druggedist[2], (eng::point{0, 0}));
  EXPECT_FALSE(e.druggedrest) << "one corner still moves";
  tick();
  EXPECT_EQ(e.druggedist[1], (eng::point{0, 0}));
  EXPECT_TRUE(e.druggedrest);
  e.druggedist[3] = {5, 5};  // at rest nothing moves any more
  e.druggedsoll[3] = {0, 0};
  tick();
  EXPECT_EQ(e.druggedist[3], (eng::point{5, 5}));
}

// The same upkeep on the game's own seeded random source, over many ticks: the corners walk a
// pixel a tick within the range and keep finding new targets; scratches keep their speed limit
// and dust its shape.
TEST_F(EffectEasing, WithTheGamesRandomSourceEverythingStaysInBounds) {
  // A fixed seed of 11 makes each run draw the same values, so a failure repeats.
  plat::SeededRandom seeded{11};
  plat::services().random = &seeded;
  eng::Reffects& e = fx();
  e.druggedon = e.super8on = true;
  e.druggedrange = 10;
  e.super8light = 1;
  e.super8lightup = true;
  int retargets = 0, dustings = 0;
  for (int k = 0; k < 300; ++k) {
    // A copy of all effects before the tick lets each tick's steps be measured against the state
    // it started from.
    const eng::Reffects before = e;
    tick();
    for (int32_t c = 1; c <= 4; ++c) {
      const eng::point was = before.druggedist[c], now = e.druggedist[c];
      ASSERT_LE(std::abs(now.X - was.X), 1) << "corner " << c << ", tick " << k;
      ASSERT_LE(std::abs(now.Y - was.Y), 1) << "corner " << c << ", tick " << k;
      // A range of 10 keeps every corner coordinate from 0 to 9.
      ASSERT_TRUE(now.X >= 0 && now.X < 10 && now.Y >= 0 && now.Y < 10) << "corner " << c;
      retargets += e.druggedsoll[c] != before.druggedsoll[c];
    }
    for (int32_t s = 1; s <= 3; ++s) {
      ASSERT_LE(std::abs(e.super8scratchspeed[s]), 5) << "scratch " << s;
      // A scratch moves by its new speed, never by more than five pixels a tick.
      ASSERT_EQ(e.super8scratchx[s], before.super8scratchx[s] + e.super8scratchspeed[s]);
    }
    ASSERT_TRUE(e.super8light >= 1 && e.super8light <= 5) << e.super8light;
    ASSERT_TRUE(e.super8dustwait >= 1 && e.super8dustwait <= 19) << e.super8dustwait;
    // Only ticks where dust has just been placed, with the wait at 4, check the dust's shape.
    if (e.super8dustwait != 4) continue;
    ++dustings;
    for (int32_t d = 1; d <= 2; ++d) {
      const auto& q = e.super8dust[d];
      ASSERT_TRUE(q[1].x >= 0 && q[1].x < 640 && q[1].y >= 0 && q[1].y < 480);
      // Corner 2 lies 5 to 34 pixels right of corner 1 and within 7 above or below it; corner 4
      // mirrors that downward, matching the 5 + 29 and -7 + 14 of the highest draws above.
      ASSERT_TRUE(q[2].x - q[1].x >= 5 && q[2].x - q[1].x < 35);
      ASSERT_TRUE(q[2].y - q[1].y >= -7 && q[2].y - q[1].y < 8);
      ASSERT_TRUE(q[4].x - q[1].x >= -7 && q[4].x - q[1].x < 8);
      ASSERT_TRUE(q[4].y - q[1].y >= 5 && q[4].y - q[1].y < 35);
    }
  }
  // Dust every 10 to 19 ticks gives at least 15 dustings in 300 ticks, so 10 leaves a margin; 20
  // retargets likewise allow for long walks.
  EXPECT_GE(retargets, 20) << "the corners keep finding new targets";
  EXPECT_GE(dustings, 10) << "dust every 10 to 19 ticks";
}

}  // namespace
