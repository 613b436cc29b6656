// The particle commands: the emitter's set-up (numbers relative to what it holds, the amount as
// a spawn interval, the wind from the angle), the layer it is drawn in, and starting and
// stopping it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "scriptfixture.h"
#include "support/casename.h"

namespace scripttest {
namespace {

using eng::Engine;
using testing_support::NameFrom;

// Object definitions 1 "snowflake" (pictures in the first frames of states 1 and 3, and in a
// later frame of state 2) and 2 "leaf" (state 1 only); an emitter never set up, as a new game
// leaves it.
class Particles : public ScriptTest {
 protected:
  // Objects use 30 frames per state, so state s starts at frame 30 * (s - 1) + 1. Frame 2 adds
  // nothing because state 1 is already counted. Frame 35 is frame 5 of state 2, so it does not
  // count. Frame 61 starts state 3. Together that gives 2 states with a picture in their first
  // frame.
  void SetUp() override {
    ScriptTest::SetUp();
    s().objects[1].name = "snowflake";
    s().objects[1].frame[1].image1 = "flake_a";
    s().objects[1].frame[2].image2 = "flake_b";
    s().objects[1].frame[30 + 5].image1 = "flake_c";
    s().objects[1].frame[60 + 1].image1 = "flake_d";
    s().objects[2].name = "leaf";
    s().objects[2].frame[1].image1 = "leaf";
    // A speed of -1 marks the emitter as never set up; a failed set-up also leaves -1.
    s().particlesettings.particlespeed = -1;
    s().particlesettings.particlelayer = 1;
  }
  // The commands run in order, so a later set-up sees what the earlier ones wrote.
  void run(const Lines& commands) {
    for (const std::string& c : commands) eng::docommand(c);
  }
  eng::Rparticlesettings& p() { return s().particlesettings; }
};

// ---- setparticles ---------------------------------------------------------------------------

struct SetupCase {
  const char* name;
  Lines commands;
  // Holds the case's expectations. Each case passes a lambda with no captures, which converts to
  // this pointer.
  void (*check)(const eng::Rparticlesettings&);
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

const SetupCase kSetupCases[] = {
    {"the most snow spawns at interval 0 and falls straight down",
     {"setparticles(snowflake;2;151;0;0;0)"},
     [](const eng::Rparticlesettings& p) {
       EXPECT_EQ(p.particleobject, 1);
       EXPECT_EQ(p.particlestates, 2) << "states whose first frame has a picture";
       EXPECT_EQ(p.particlespeed, 2);
       // The spawn interval is 151 minus the amount: 151 - 151 = 0.
       EXPECT_EQ(p.spawninterval, 0);
       EXPECT_EQ(p.windsollx, 0.0);
       // At angle 0 the whole speed of 2 goes down the y axis.
       EXPECT_EQ(p.windsolly, 2.0);
       EXPECT_EQ(p.windx, 0.0);
       EXPECT_EQ(p.windy, 2.0) << "the first set-up puts the wind on its target at once";
     }},
    {"leaves blow right with no sideways creep at 90 degrees",
     {"setparticles(Leaf;3;100;90;5;20)"},
     [](const eng::Rparticlesettings& p) {
       // "Leaf" finds "leaf" whatever its case.
       EXPECT_EQ(p.particleobject, 2);
       EXPECT_EQ(p.particlestates, 1);
       // 151 - 100 = 51.
       EXPECT_EQ(p.spawninterval, 51);
       EXPECT_NEAR(p.windsollx, 3.0, 1e-6);
       EXPECT_EQ(p.windsolly, 0.0) << "exactly 0, not the cosine of the nearest float";
       EXPECT_EQ(p.particlespin, 5);
       EXPECT_EQ(p.particlevariation, 20);
     }},
    {"at 270 degrees the wind blows left, again with no creep",
     {"setparticles(leaf;3;100;270;0;0)"},
     [](const eng::Rparticlesettings& p) {
       EXPECT_NEAR(p.windsollx, -3.0, 1e-6);
       EXPECT_EQ(p.windsolly, 0.0);
     }},
    {"at 180 degrees the wind blows up",
     {"setparticles(leaf;4;100;180;0;0)"},
     [](const eng::Rparticlesettings& p) {
       EXPECT_NEAR(p.windsollx, 0.0, 1e-6);
       EXPECT_NEAR(p.windsolly, -4.0, 1e-6);
     }},
    {"a second set-up with +1 speeds up and eases the wind",
     {"setparticles(leaf;3;100;90;5;20)", "setparticles(leaf;+1;100;90;5;20)"},
     [](const eng::Rparticlesettings& p) {
       // "+1" adds to the previous speed of 3.
       EXPECT_EQ(p.particlespeed, 4);
       EXPECT_NEAR(p.windsollx, 4.0, 1e-6);
       EXPECT_NEAR(p.windx, 3.0, 1e-6) << "the wind in effect stays for the tick to ease";
       EXPECT_EQ(p.windy, 0.0);
     }},
    {"a relative amount counts from the spawn interval",
     {"setparticles(leaf;3;100;90;5;20)", "setparticles(leaf;3;+0;90;5;20)"},
     [](const eng::Rparticlesettings& p) { EXPECT_EQ(p.spawninterval, 151 - 51); }},
    {"the amount is held to 1..151 and speed and angle to their least",
     {"setparticles(leaf;0;0;-20;0;0)"},
     [](const eng::Rparticlesettings& p) {
       EXPECT_EQ(p.particlespeed, 1);
       // An amount of 0 is held to 1, which gives an interval of 151 - 1 = 150.
       EXPECT_EQ(p.spawninterval, 150);
       // The angle of -20 is held to 1 and the speed of 0 to 1.
       EXPECT_EQ(p.particleangle, 1);
     }},
    {"an unknown object returns the emitter to never set up",
     {"setparticles(leaf;3;100;90;5;20)", "startparticles()", "setparticles(nothing;3;100;0;0;0)"},
     [](const eng::Rparticlesettings& p) {
       EXPECT_EQ(p.particleobject, -1);
       EXPECT_EQ(p.particlespeed, -1);
       EXPECT_FALSE(p.emitting);
       EXPECT_EQ(p.particlestates, 0);
     }},
    {"an empty object name is no object",
     {"setparticles(;3;100;0;0;0)"},
     [](const eng::Rparticlesettings& p) {
       EXPECT_EQ(p.particleobject, -1);
       EXPECT_EQ(p.particlespeed, -1);
     }},
};

class ParticleSetup : public Particles, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(ParticleSetup, WritesTheEmitter) {
  // Each case runs on a fresh emitter from SetUp.
  run(GetParam().commands);
  GetParam().check(p());
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleSetup, ::testing::ValuesIn(kSetupCases),
                         NameFrom<&SetupCase::name>{});

TEST_F(Particles, ASetupThatFailsHalfWayKeepsWhatCameBefore) {
  // The second set-up fails at the angle "x". The speed of 5 was already written, and the angle of
  // 90 from the first set-up stays.
  run({"setparticles(leaf;3;100;90;5;20)", "setparticles(leaf;5;100;x;5;20)"});
  EXPECT_EQ(p().particlespeed, 5);
  EXPECT_EQ(p().particleangle, 90);
  EXPECT_EQ(consolelines("is not a valid"), 1);
}

// ---- particleview ---------------------------------------------------------------------------

struct ViewCase {
  const char* arg;
  int32_t layer;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.arg; }

class ParticleView : public Particles, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ParticleView, SetsTheLayer) {
  // The layer is preset to 3. setstring stores "Back" so that "[where]" expands to it, which gives
  // layer 4.
  s().particlesettings.particlelayer = 3;
  run({"setstring(where;Back)", std::string("particleview(") + GetParam().arg + ")"});
  EXPECT_EQ(p().particlelayer, GetParam().layer);
}

// Layer names are taken whatever their case, and "2" is taken as a number. "12" and "sideways" end
// at 3, the value set before the command.
const ViewCase kViewCases[] = {
    {"front", 1},   {"BehindFront", 2}, {"behindmiddle", 3}, {"back", 4},
    {"[where]", 4}, {"2", 2},           {"12", 3},           {"sideways", 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParticleView, ::testing::ValuesIn(kViewCases),
                         NameFrom<&ViewCase::arg>{});

// ---- Starting and stopping ------------------------------------------------------------------

TEST_F(Particles, StartingNeedsASetupFirst) {
  // Before any set-up, starting does nothing, even with "fast".
  run({"startparticles(fast)"});
  EXPECT_FALSE(p().emitting);
  EXPECT_EQ(s().particleburst, 0);
  run({"setparticles(leaf;3;100;90;5;20)", "startparticles()"});
  EXPECT_TRUE(p().emitting);
  EXPECT_EQ(s().particleburst, 0);
  // "Fast" is taken whatever its case; it is the only start here that sets a burst.
  run({"startparticles(Fast)"});
  EXPECT_EQ(s().particleburst, 500) << "fills the screen at once";
}

TEST_F(Particles, StoppingFastEmptiesTheScreenAndSlowLetsThemDrift) {
  run({"setparticles(leaf;3;100;90;5;20)", "startparticles()"});
  // Only the first and the 500th particle are made active, so there are two particles to watch.
  s().particles[1].pactive = true;
  s().particles[500].pactive = true;
  run({"stopparticles()"});
  EXPECT_FALSE(p().emitting);
  // A plain stop ends the emitting but leaves the particles already on the screen.
  EXPECT_TRUE(s().particles.get(1).pactive);
  // The fast stop clears every active particle, the first and the 500th included.
  run({"stopparticles(fast)"});
  EXPECT_FALSE(s().particles.get(1).pactive);
  EXPECT_FALSE(s().particles.get(500).pactive);
}

}  // namespace
}  // namespace scripttest
