// The phases of a running dialogue: 1 the rows are to be built, 2 they are shown, 3 a chosen
// row's block runs in the action queue. Once that block has run out the rows are built again
// with the dialogue fading in anew; shown rows are not rebuilt meanwhile; the end of the
// dialogue's fade and speech hold everything.
#include <functional>

#include "support/tickfixture.h"

namespace ticktest {
namespace {

class Phases : public TickTest {
 protected:
  // Dialogue "talk" whose row 2 starts hidden, at `phase`.
  void start(int32_t phase) {
    script(3, "talk", {"level(1){ row(1;Hello;true){} row(2;More;false){} }"});
    for (auto& level : s().textmode.rows[3]) level.fill(255);
    t().intextscene = true;
    t().name_of_scene = "talk";
    t().currentlevel = 1;
    t().phase = phase;
    // Fading out, 9 of 20 ticks left: the tick's dialogue fade takes one a tick, and only a
    // rebuild of the rows starts the fade-in anew from 0.
    s().textscenefadein = false;
    s().textscenefadetotal = 20;
    s().textscenefadepos = 9;
  }
  eng::Rtextmode& t() { return s().textmode; }
};

TEST_F(Phases, ChosenRowRunsThenTheRowsAreBuiltAgainFadingIn) {
  start(3);
  t().rows[3][1][1] = 1;
  t().rows[3][1][2] = 0;
  s().actionqueue = {"setstring(x;1) activate(self;1;2)"};
  tick();
  EXPECT_EQ(var("x"), "1");
  EXPECT_EQ(t().phase, 3) << "the rows wait for the tick after the block ran out";
  EXPECT_FALSE(s().textscenefadein);
  EXPECT_EQ(s().textscenefadepos, 8);
  tick();
  EXPECT_EQ(t().phase, 2);
  EXPECT_EQ(t().rowcount, 2) << "the row the block showed is listed";
  EXPECT_EQ(s().rowtexts[2], "2More");
  EXPECT_TRUE(s().textscenefadein);
  EXPECT_EQ(s().textscenefadepos, 0);
}

TEST_F(Phases, ShownRowsAreNotBuiltAgain) {
  start(1);
  tick();
  ASSERT_EQ(t().phase, 2);
  ASSERT_EQ(t().rowcount, 1);
  eng::docommand("activate(talk;1;2)");
  tick(3);
  EXPECT_EQ(t().phase, 2);
  EXPECT_EQ(t().rowcount, 1);
  EXPECT_EQ(s().textscenefadepos, 5);
}

struct HoldCase {
  const char* name;
  std::function<void(eng::Engine&)> hold;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class PhaseHold : public Phases, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(PhaseHold, KeepsTheChosenRowsPhase) {
  start(3);
  GetParam().hold(s());
  tick(3);
  EXPECT_EQ(t().phase, 3);
  EXPECT_EQ(s().textscenefadepos, 6);
  EXPECT_TRUE(t().intextscene);
}

INSTANTIATE_TEST_SUITE_P(
    Tick, PhaseHold,
    ::testing::Values(HoldCase{"blockstillqueued",
                               [](eng::Engine& s) {
                                 s.actionqueue = {"setstring(x;1)"};
                                 s.actionwait =
                                     1000;  // a dialogue holds its action queue while it waits
                               }},
                      HoldCase{"fadingout", [](eng::Engine& s) { s.textsceneending = true; }},
                      HoldCase{"someonespeaks",
                               [](eng::Engine& s) { s.roomchars[9].speaktime = 5; }},
                      HoldCase{"offscreenvoice", [](eng::Engine& s) { s.offspeechtime = 5; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ticktest
