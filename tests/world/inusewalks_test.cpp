// The tick walks only the text lines, characters and particles that may hold something. What it
// walks is noted by the tables themselves, so it holds after everything that fills or empties
// them: a new game, a script, a load into another run of the program, a restart. Through the
// headless driver on a generated game, as the program plays it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting/dispatch.h"
#include "support/gamelines.h"
#include "support/readstate.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

TestGame game() {
  TestGame g;
  g.texts["game.003"] =
      gamelines::text(gamelines::game003({{"//Cutscene intro", "loadroom(hall)"}}));
  return g;
}

template <typename Tab>
std::vector<long long> noted(const Tab& t) {
  std::vector<long long> out;
  for (long long i : t.inuse()) out.push_back(i);
  return out;
}

// The entries that hold something the tick's walks act on, but are not noted: the walks would
// pass them over. A line with a variable text, shown, fading or moving; a slot with someone in it
// or a speech counting down; a flying particle.
std::vector<std::string> missed() {
  const eng::Engine& s = eng::state();
  std::vector<std::string> out;
  for (long long k = 1; k <= s.textlines.hi(); ++k) {
    const eng::RTextline& t = s.textlines.get(k);
    const bool moving = t.pos.x != float(t.sollpos.X) || t.pos.y != float(t.sollpos.Y);
    if ((!t.realtext.empty() || t.zeigen || (t.goesdown && t.fadetime != 0) || moving) &&
        !s.textlines.noted(k))
      out.push_back("text line " + std::to_string(k));
  }
  for (long long k = 1; k <= s.roomchars.hi(); ++k) {
    const eng::Rroomchar& c = s.roomchars.get(k);
    if ((!c.instance.empty() || c.speaktime > 0) && !s.roomchars.noted(k))
      out.push_back("character " + std::to_string(k));
  }
  for (long long k = 1; k <= s.particles.hi(); ++k)
    if (s.particles.get(k).pactive && !s.particles.noted(k))
      out.push_back("particle " + std::to_string(k));
  return out;
}

long long firstline(const std::string& name) {
  for (long long k = 1; k <= eng::state().textlines.hi(); ++k)
    if (eng::state().textlines.get(k).name == name) return k;
  return 0;
}

class InUseWalks : public HeadlessTest {
 protected:
  void SetUp() override { play(); }
  // The game started and its room shown.
  void play() {
    start(game());
    ASSERT_TRUE(engine->rununtil([&] { return st().fadestate == std::string("voll"); }, 3000));
  }
};

// The new game the loader sets up writes every text line; the first ticks let go of them all.
TEST_F(InUseWalks, ANewGameLeavesNoLineToWalk) {
  EXPECT_EQ(noted(st().textlines), std::vector<long long>{});
  EXPECT_EQ(noted(st().particles), std::vector<long long>{});
}

// A shown line with a variable text, saved, and loaded in another run of the program: the
// variable is refreshed and the line fades in, though nothing but the load wrote the line.
TEST_F(InUseWalks, ALoadedLineTicksInANewRun) {
  eng::docommand("setnum(coins;3)");
  eng::docommand("textout(purse;[coins] coins;10;20)");
  const long long line = noted(st().textlines).at(0);
  engine->ticks(2);
  EXPECT_EQ(st().textlines.get(line).showntext, "3 coins");
  eng::docommand("savegame(1)");
  engine.reset();

  play();
  eng::docommand("setnum(coins;8)");
  eng::docommand("loadgame(1)");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 1 loaded.") == 1; }, 500));
  EXPECT_EQ(st().textlines.get(line).name, "purse");
  eng::docommand("setnum(coins;9)");
  engine->ticks(2);
  EXPECT_EQ(noted(st().textlines), std::vector<long long>{line});
  EXPECT_EQ(st().textlines.get(line).showntext, "9 coins");
  EXPECT_EQ(st().textlines.get(line).fadebyte, 255);
}

// A restart sets every line back; the walks let go of the line that held a text and the tick
// no longer refreshes it.
TEST_F(InUseWalks, ARestartStopsTheLinesItEmpties) {
  eng::docommand("setnum(coins;3)");
  eng::docommand("textout(purse;[coins] coins;10;20)");
  engine->ticks(2);
  ASSERT_EQ(noted(st().textlines).size(), 1u);
  eng::docommand("restart()");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 99 loaded.") == 1; }, 500));
  engine->ticks(2);
  EXPECT_EQ(noted(st().textlines), std::vector<long long>{});
  for (int k = 1; k <= 1000; ++k) ASSERT_EQ(st().textlines.get(k).showntext, "") << k;
}

// A line moved and hidden is walked until it has arrived and faded out, then let go; moving it
// again brings it back.
TEST_F(InUseWalks, AHiddenLineAtRestIsLetGoUntilMovedAgain) {
  st().fonts[1].fading = 2;
  eng::RTextline& t = st().textlines[5];
  t.name = "sign";
  t.zeigen = true;
  t.pos = {0, 0};
  t.sollpos = {30, 0};
  t.speedxy = {1, 0};
  t.movespeed = 25;
  eng::docommand("texthide(sign)");
  engine->ticks(3);
  EXPECT_EQ(st().textlines.get(5).pos.x, 30.0f);
  EXPECT_FALSE(st().textlines.get(5).zeigen);
  EXPECT_EQ(noted(st().textlines), std::vector<long long>{});
  eng::docommand("movetext(5;0;0;1)");
  engine->ticks(1);
  EXPECT_EQ(st().textlines.get(5).pos.x, 5.0f);
}

// The characters' walks visit the slots that hold someone, a slot without one that still
// counts down a speech included; the particles' walks those that fly.
TEST_F(InUseWalks, CharactersAndParticlesThatHoldSomethingAreWalked) {
  eng::Rroomchar& ghost = st().roomchars[90];
  ghost.speaktime = 3;  // no instance: nobody counts it down, and somebody speaks for good
  st().speechactive = true;
  engine->ticks(2);
  EXPECT_EQ(noted(st().roomchars), std::vector<long long>{90});
  EXPECT_TRUE(st().speechactive);
  ghost.speaktime = 0;
  engine->ticks(2);
  EXPECT_EQ(noted(st().roomchars), std::vector<long long>{});
  EXPECT_FALSE(st().speechactive);

  eng::Rparticle& p = st().particles[7];
  p.pactive = true;
  p.pgrace = 100;
  p.px = 10;
  st().particlesettings.windx = 2;
  st().particlesettings.windsollx = 2;
  engine->ticks(1);
  EXPECT_EQ(st().particles.get(7).px, 12.0);
  eng::docommand("stopparticles(fast)");
  engine->ticks(1);
  EXPECT_EQ(noted(st().particles), std::vector<long long>{});
}

// Whatever fills the tables (a new game, a script, a save loaded into this run or another, a
// restart), everything that holds something is noted, before and after the next ticks.
TEST_F(InUseWalks, EverythingThatHoldsSomethingIsNotedHoweverTheTablesWereFilled) {
  const std::vector<std::string> none;
  EXPECT_EQ(missed(), none) << "new game";
  eng::docommand("setnum(coins;3)");
  eng::docommand("textout(purse;[coins] coins;10;20)");
  eng::docommand("textout(sign;Gone soon;40;60)");
  eng::docommand("texthide(sign)");
  eng::Rparticle& p = st().particles[300];
  p.pactive = true;
  p.pgrace = 100;
  engine->ticks(1);
  EXPECT_EQ(missed(), none) << "script";
  eng::docommand("savegame(2)");
  eng::docommand("loadgame(2)");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 2 loaded.") == 1; }, 500));
  EXPECT_EQ(missed(), none) << "load in this run";
  engine.reset();
  play();
  EXPECT_EQ(missed(), none) << "second run";
  eng::docommand("loadgame(2)");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 2 loaded.") == 1; }, 500));
  EXPECT_EQ(missed(), none) << "load in another run";
  const long long purse = firstline("purse");
  ASSERT_GT(purse, 0) << "the line came with the load";
  EXPECT_EQ(st().textlines.get(purse).realtext, "[coins] coins");
  engine->ticks(3);
  EXPECT_EQ(missed(), none) << "ticks after the load";
  eng::docommand("restart()");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 99 loaded.") == 1; }, 500));
  EXPECT_EQ(missed(), none) << "restart";
  engine->ticks(3);
  EXPECT_EQ(missed(), none) << "ticks after the restart";
}

}  // namespace
