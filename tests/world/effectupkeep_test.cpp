// The tick's particle, effect, light and shake upkeep: spawning and removal of particles, the
// wind, the room's scrolling and particle-free areas; alpha fades, the heat table, lights,
// the slide offset and the screen shake.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/registry.h"
#include "state/statenames.h"
#include "support/enginefixture.h"
#include "world/effects.h"

namespace {

class EffectUpkeep : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::services().random = &random;
    s().gamewidth = 640;
    s().gameheight = 480;
    s().degtorad = 0.017453292519943295;
    s().currentroom = 1;
    s().rooms[1].name = "garden";
    s().objects[1].name = "leaf";
    s().objects[1].width = 20;
    s().objects[1].height = 10;
    eng::Rparticlesettings& p = s().particlesettings;
    p.emitting = true;
    p.particleobject = 1;
    p.particlestates = 1;
    p.windx = p.windsollx = -3;
  }
  int active() {
    int n = 0;
    for (long long k = 1; k <= 500; ++k) n += s().particles.get(k).pactive;
    return n;
  }
  void particleticks(int n) {
    for (int i = 0; i < n; ++i) eng::updateparticles();
  }
  plat::SeededRandom random{7};
};

TEST_F(EffectUpkeep, TheSpawnIntervalSetsHowOftenParticlesCome) {
  s().particlesettings.spawninterval = 150;
  particleticks(149);
  EXPECT_EQ(active(), 0);
  particleticks(1);
  EXPECT_EQ(active(), 1);
  particleticks(150);
  EXPECT_EQ(active(), 2);

  s().particlesettings.spawninterval = 0;
  particleticks(3);
  EXPECT_EQ(active(), 2 + 6) << "two a tick";
}

TEST_F(EffectUpkeep, AParticleBeyondTheEdgeLivesItsFirstSixTicks) {
  s().particlesettings.spawninterval = 1;
  s().particlesettings.windx = s().particlesettings.windsollx = 400;  // moving right, fast
  particleticks(1);
  const eng::Rparticle& p = s().particles.get(1);
  ASSERT_TRUE(p.pactive);
  EXPECT_EQ(p.pgrace, 5);
  s().particlesettings.emitting = false;
  particleticks(5);
  EXPECT_TRUE(p.pactive) << "beyond the removal bounds, but in its grace";
  particleticks(1);
  EXPECT_FALSE(p.pactive);
}

TEST_F(EffectUpkeep, ParticlesMoveAgainstTheRoomsScrolling) {
  s().particlesettings.spawninterval = 1;
  particleticks(1);
  s().particlesettings.emitting = false;
  eng::Rparticle& p = s().particles[1];
  p.pvariation = 0;
  p.px = 300;
  p.py = 200;
  s().rooms[1].position = {100, 0};
  s().rooms[1].sollpos = {300, 0};
  s().scrollspeed = 4;
  particleticks(1);
  EXPECT_DOUBLE_EQ(p.px, 300 - 3 - 4) << "the wind and the view's four pixels to the right";
  EXPECT_DOUBLE_EQ(p.py, 200);
}

// The wind easing through zero on both axes leaves no edge to spawn from: the spawn is skipped
// and the tick ends.
TEST_F(EffectUpkeep, NoWindAtAllSpawnsNothing) {
  eng::Rparticlesettings& ps = s().particlesettings;
  ps.spawninterval = 0;
  ps.windx = ps.windsollx = 0;
  ps.windy = ps.windsolly = 0;
  particleticks(3);
  EXPECT_EQ(active(), 0);
  ps.windsolly = 1;  // eases to 0.2 this tick, after the spawn: downwards from the next
  particleticks(2);
  EXPECT_EQ(active(), 2);
  EXPECT_LT(s().particles.get(1).py, 0) << "spawned above the screen";
}

TEST_F(EffectUpkeep, AParticleInsideAParticleFreeAreaGoes) {
  s().particlesettings.spawninterval = 1;
  particleticks(1);
  s().particlesettings.emitting = false;
  eng::Rparticle& p = s().particles[1];
  p.pgrace = 0;
  p.pvariation = 0;
  p.px = 100;
  p.py = 100;
  s().shapemask = eng::Bitmask(640, 480);
  s().shapemaskcreated = true;
  particleticks(1);
  EXPECT_TRUE(p.pactive);
  // Where its middle (half its 20 x 10 size in) stands after the next step of the wind.
  s().shapemask.set(int32_t(p.px) - 3 + 10, int32_t(p.py) + 5);
  particleticks(1);
  EXPECT_FALSE(p.pactive) << "its middle stands in a shape";
}

TEST_F(EffectUpkeep, ABurstSimulatesManyTicksAtOnce) {
  s().particlesettings.spawninterval = 10;
  s().particleburst = 500;
  particleticks(1);
  EXPECT_EQ(s().particleburst, 0);
  EXPECT_GT(active(), 10);
}

// ---- Screen effects ------------------------------------------------------------------------

TEST_F(EffectUpkeep, AFadingAlphaStopsAtFullAndAtNothing) {
  eng::Reffects& e = s().effects;
  e.fogon = e.fogfade = true;
  e.fogsoll = 0xFF000000u;
  e.fogist = 0xFE000000u;
  eng::updatescreeneffects();
  EXPECT_EQ(e.fogist, 0xFF000000u) << "not wrapped round to nothing";
  eng::updatescreeneffects();
  EXPECT_EQ(e.fogist, 0xFF000000u);
  e.fogon = false;
  e.fogist = 0x01000000u;
  eng::updatescreeneffects();
  EXPECT_EQ(e.fogist, 0u);
}

TEST_F(EffectUpkeep, TheHeatTableCoversATallGame) {
  s().gameheight = 1400;
  s().effects.heaton = true;
  for (int i = 0; i < 40; ++i) eng::updatescreeneffects();
  EXPECT_EQ(s().effects.heatrows.size(), 1401u);
}

TEST_F(EffectUpkeep, AJiggleKeepsItsStrengthThenDiesDown) {
  s().shakex = 10;
  s().shakey = -10;
  s().jiggleticks = 13;
  s().jigglestrength = 10;
  std::string seen;
  for (int i = 0; i < 14; ++i) {
    eng::slideandshake();
    seen += std::to_string(std::abs(s().shakex)) + ",";
    EXPECT_EQ(std::abs(s().shakex), std::abs(s().shakey));
  }
  EXPECT_EQ(seen, "10,10,10,10,9,8,7,6,5,4,3,2,1,0,");
}

TEST_F(EffectUpkeep, ASlideTakesTwentyTicks) {
  s().slidevector = {240, -240};
  for (int i = 0; i < 10; ++i) eng::slideandshake();
  EXPECT_EQ(s().slideoffset, (eng::point{307, -230}));
  for (int i = 0; i < 10; ++i) eng::slideandshake();
  EXPECT_EQ(s().slidevector, (eng::point{0, 0}));
  EXPECT_EQ(s().slideoffset, (eng::point{0, 0}));
}

TEST_F(EffectUpkeep, LightsEaseBySevenAndStopOnTheirTarget) {
  s().fadestate = eng::kFadeFull;
  s().roomcount = 1;
  s().rooms[1].lightist.fill(255);
  s().rooms[1].light = {};
  s().rooms[1].light[1] = 250;
  s().rooms[1].maxobj = 1;
  s().rooms[1].objekt[1].instance = "door";
  s().rooms[1].objekt[1].lightsoll[2] = 10;
  s().roomchars[1].instance = "mira";
  s().roomchars[1].lightsoll[3] = 20;
  eng::easelights();
  EXPECT_EQ(s().rooms[1].lightist[1], 250);
  EXPECT_EQ(s().rooms[1].lightist[2], 248);
  EXPECT_EQ(s().rooms[1].objekt[1].lightist[2], 7);
  EXPECT_EQ(s().roomchars[1].lightist[3], 7);
  eng::easelights();
  EXPECT_EQ(s().rooms[1].objekt[1].lightist[2], 10);
}

TEST_F(EffectUpkeep, ABoltGetsANewPathEveryRenewal) {
  eng::Rlightning& b = s().lightnings[1];
  b.boltactive = true;
  b.boltpoints = 3;
  b.boltspread = 0;
  b.boltstart = {0, 0};
  b.boltend = {400, 0};
  b.boltrenewal = 3;
  b.boltcountdown = 1;
  eng::updatescreeneffects();
  EXPECT_EQ(b.boltcountdown, 3);
  const float first = b.boltpath[1].x;
  EXPECT_NEAR(first, 100, 50) << "a quarter of the way, give or take half a step";
  eng::updatescreeneffects();
  eng::updatescreeneffects();
  EXPECT_EQ(b.boltpath[1].x, first);
  EXPECT_EQ(b.boltglow[1].x, 0) << "the glow follows the path one renewal behind";
  eng::updatescreeneffects();
  EXPECT_EQ(b.boltglow[1].x, first);
}

// A save game can bring a spread below zero; a bolt's new paths scatter as with no spread, the
// same as a bolt the command starts.
TEST_F(EffectUpkeep, ABoltWithASpreadBelowZeroIsRenewedOnItsLine) {
  eng::Rlightning& b = s().lightnings[2];
  b.boltactive = true;
  b.boltpoints = 3;
  b.boltspread = -10;
  b.boltstart = {0, 40};
  b.boltend = {400, 40};
  b.boltrenewal = 3;
  b.boltcountdown = 1;
  eng::updatescreeneffects();
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(b.boltpath[k].y, 40) << k;
}

// A save game keeps a bolt's point count as it was written; the renewal takes at most the 20
// inner points a path holds and none below zero.
TEST_F(EffectUpkeep, ABoltPointCountOutsideItsRangeIsRenewedWithinIt) {
  struct Case {
    int32_t points;
    int32_t lastset;  // the last inner point the renewal places; 0 for none
  };
  for (const Case c : {Case{25, 20}, Case{-3, 0}}) {
    eng::Rlightning& b = s().lightnings[3];
    b = eng::Rlightning{};
    b.boltactive = true;
    b.boltpoints = c.points;
    b.boltstart = {0, 40};
    b.boltend = {420, 40};
    b.boltrenewal = 3;
    b.boltcountdown = 1;
    EXPECT_NO_THROW(eng::updatescreeneffects()) << c.points;
    for (int k = 1; k <= 20; ++k)
      EXPECT_EQ(b.boltpath[k].y, k <= c.lastset ? 40 : 0) << c.points << " point " << k;
  }
}

// The flash rises over its in-time, holds white while it is on, then falls over its out-time.
// With no rise at all it is white at once: it must not stay clear while on and only flash up
// once it is switched off.
TEST_F(EffectUpkeep, AWhiteFlashRisesHoldsAndFalls) {
  struct Case {
    int32_t in;
    std::vector<int> whileon;   // alpha after each tick while on
    std::vector<int> afteroff;  // alpha after each tick once off
  };
  const Case cases[] = {
      {2, {128, 255, 255}, {191, 128, 64, 0}},
      {0, {255, 255}, {191, 128, 64, 0}},
  };
  for (const Case& c : cases) {
    eng::Reffects& e = s().effects;
    e.whiteflashon = true;
    e.whiteflashin = c.in;
    e.whiteflashout = 4;
    e.whiteflashstep = 0;
    e.whiteflashalpha = 0;
    for (int a : c.whileon) {
      eng::updatescreeneffects();
      EXPECT_EQ(int(e.whiteflashalpha), a) << "rise " << c.in;
    }
    e.whiteflashon = false;
    for (int a : c.afteroff) {
      eng::updatescreeneffects();
      EXPECT_EQ(int(e.whiteflashalpha), a) << "rise " << c.in;
    }
  }
}

}  // namespace
