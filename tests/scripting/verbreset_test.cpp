// The verb after an action has been queued or cancelled: without right-click verbs it goes
// back to walking; with them an intelligent cursor takes its set verb, and "link" (or
// "givelink" on a plain cursor) goes back to the verb of the cursor in use. The verb reset flag
// puts the cursor back on its first command.
#include "support/tickfixture.h"

namespace ticktest {
namespace {

// Verbs: row 1 "look", 2 "take", 3 "use". Cursor commands: 2 look, 3 take, 4 use.
class Verbs : public TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    s().commands[1][1] = "look";
    s().commands[2][1] = "take";
    s().commands[3][1] = "use";
    s().mouserec.commands[2] = 3;
    s().mouserec.commands[3] = 4;
    s().mouserec.commands[4] = 5;
  }
};

struct ResetCase {
  const char* name;
  int32_t rightclick;
  bool intelligent;
  int32_t instmouse;
  int32_t befehl;  // the cursor in use
  const char* verb;
  const char* verbafter;
  int32_t befehlafter;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class VerbReset : public Verbs, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(VerbReset, FollowsTheCursorSetUpOnceTheActionIsQueued) {
  const ResetCase& c = GetParam();
  eng::Rmouse& m = s().mouserec;
  m.rightclick = c.rightclick;
  m.intelligent = c.intelligent;
  m.instmouse = c.instmouse;
  m.currentbefehl = c.befehl;
  s().currentverb = c.verb;
  s().pendingaction = "setstring(p;1)";  // nobody is the player: queued at once
  tick();
  EXPECT_EQ(s().actionqueue, Lines{"setstring(p;1)"});
  EXPECT_EQ(s().lastverb, c.verb);
  EXPECT_EQ(s().currentverb, c.verbafter);
  EXPECT_EQ(m.currentbefehl, c.befehlafter);
}

INSTANTIATE_TEST_SUITE_P(
    Tick, VerbReset,
    ::testing::Values(ResetCase{"noverbcursor", 0, false, 0, 3, "take", "", 3},
                      ResetCase{"rightclicktwo", 2, true, 1, 3, "take", "", 3},
                      ResetCase{"intelligent", 1, true, 1, 4, "use", "look", 2},
                      ResetCase{"intelligentoverlink", 1, true, 2, 4, "link", "take", 3},
                      ResetCase{"plainkeepsitsverb", 1, false, 1, 3, "take", "take", 3},
                      ResetCase{"plainlink", 1, false, 1, 4, "link", "use", 4},
                      ResetCase{"plaingivelink", 1, false, 1, 2, "givelink", "look", 2},
                      ResetCase{"linkonthewalkcursor", 1, false, 1, 1, "link", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Verbs, ACancelledActionResetsTheVerbToo) {
  s().playername = "hero";
  s().walkcell = 10;
  eng::Rroomchar& p = s().roomchars[2];
  p.instance = "hero";
  p.position = {55, 25};
  p.walkto = {6, 3};
  s().currentverb = "take";
  s().pendingaction = "setstring(p;1)";
  tick();
  EXPECT_EQ(s().currentverb, "take") << "still walking to do it";
  p.walkto = {9, 9};
  tick();
  EXPECT_EQ(s().pendingaction, "");
  EXPECT_EQ(s().lastverb, "take");
  EXPECT_EQ(s().currentverb, "");
}

TEST_F(Verbs, TheResetFlagPutsTheCursorOnItsFirstCommand) {
  s().mouserec.currentbefehl = 4;
  s().verbreset = true;
  tick();
  EXPECT_EQ(s().mouserec.currentbefehl, 1);
  EXPECT_FALSE(s().verbreset);
  s().mouserec.currentbefehl = 4;
  tick();
  EXPECT_EQ(s().mouserec.currentbefehl, 4) << "only once";
}

}  // namespace
}  // namespace ticktest
