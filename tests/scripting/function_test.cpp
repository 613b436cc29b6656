// `function` takes the first slot that runs the same name or is free, so a second copy starts
// while an earlier free slot exists; its count decides how many passes run ("*" and "inf..."
// for ever), and a `break` on the last pass frees the slot. `break` in the main script puts it
// back at its top and ends its pass without touching the other sources.
#include "scriptfixture.h"

namespace {

using scripttest::Lines;

class Function : public scripttest::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    script(1, "slow", {"setnum(n;+1) wait(1) setnum(n;+1)"});
  }
  eng::Rfunction& slot(int d) { return s().scriptfunctions[d]; }
  // Slot d already runs `name`, held by a wait.
  void busy(int d, const std::string& name) {
    slot(d).scriptname = name;
    slot(d).scriptpart = {"wait(5)"};
    slot(d).loopcount = 7;
    slot(d).warten = 40;
  }
  int32_t n() {
    for (int i = 1; i <= 10; ++i)
      if (s().gameints[i].name == "n") return s().gameints[i].wert;
    return -1;
  }
};

TEST_F(Function, TakesTheFirstSlotOfItsNameOrFree) {
  struct {
    const char* name;
    std::vector<std::pair<int, const char*>> busy;
    int chosen;
  } cases[] = {
      {"a second copy goes to an earlier free slot", {{3, "slow"}}, 1},
      {"a free slot before the one of its name", {{1, "other"}, {3, "slow"}}, 2},
      {"its own slot before a later free one", {{1, "other"}, {2, "slow"}}, 2},
  };
  for (const auto& c : cases) {
    SetUp();
    for (auto [d, name] : c.busy) busy(d, name);
    eng::docommand("function(Slow)");
    EXPECT_EQ(slot(c.chosen).scriptname, "slow") << c.name;
    EXPECT_EQ(slot(c.chosen).warten, 50) << c.name << ": it ran up to its wait at once";
    EXPECT_EQ(n(), 1) << c.name;
    for (auto [d, name] : c.busy) {
      if (d != c.chosen) {
        EXPECT_EQ(slot(d).warten, 40) << c.name << ": slot " << d << " untouched";
      }
    }
  }
}

TEST_F(Function, WithEverySlotBusyNothingStarts) {
  for (int d = 1; d <= 100; ++d) busy(d, "other");
  eng::docommand("function(slow)");
  EXPECT_EQ(n(), -1);
  for (int d = 1; d <= 100; ++d) EXPECT_EQ(slot(d).scriptname, "other");
}

TEST_F(Function, CountGivesThePasses) {
  s().gameints[20] = {"four", false, "", 4, 4.0};
  struct {
    const char* count;
    int32_t loopcount;
    bool loop2style;
  } cases[] = {{"", 1, false},          {"*", -1, false},    {"inf", -1, false},
               {"Infinite", -1, false}, {"infx", -1, false}, {"loop2", -1, true},
               {"Loop2", -1, true},     {"3", 3, false},     {"1+2", 3, false},
               {"[four]", 4, false}};
  for (const auto& c : cases) {
    slot(1).loopcount = 99;  // nothing left from the case before
    slot(1).loop2style = !c.loop2style;
    eng::docommand(std::string("function(slow;") + c.count + ")");
    EXPECT_EQ(slot(1).loopcount, c.loopcount) << "'" << c.count << "'";
    EXPECT_EQ(slot(1).loop2style, c.loop2style) << "'" << c.count << "'";
  }
}

TEST_F(Function, BreakOnTheLastPassFreesTheSlot) {
  struct {
    const char* count;
    bool kept;
    int32_t loopcount;
  } cases[] = {{"", false, 0}, {"1", false, 0}, {"2", true, 1}, {"*", true, -1}, {"inf", true, -1}};
  for (const auto& c : cases) {
    eng::resetstate();
    script(2, "quit", {"setnum(a;1) break() setnum(b;1)"});
    eng::docommand(std::string("function(quit;") + c.count + ")");
    EXPECT_EQ(slot(1).scriptname, c.kept ? "quit" : "") << "'" << c.count << "'";
    EXPECT_EQ(slot(1).loopcount, c.loopcount) << "'" << c.count << "'";
    EXPECT_EQ(s().gameints[2].name, "") << "'" << c.count << "': nothing after the break ran";
  }
}

TEST_F(Function, BreakInTheMainScriptRewindsItAndEndsItsPassOnly) {
  script(2, "main", {"setnum(a;1)", "break() setnum(b;1)"});
  s().mainscriptindex = 2;
  s().maincursor = {0, 1};
  s().actionqueue = {"x()"};
  s().enterexitqueue = {"y()"};
  s().cutmode.incutscene = true;
  runsource("mai");
  EXPECT_EQ(s().currentline, eng::kSourceEnd);
  EXPECT_EQ(s().maincursor, (eng::point{0, 1}));
  EXPECT_EQ(s().gameints[1].name, "a");
  EXPECT_EQ(s().gameints[2].name, "") << "b never ran";
  EXPECT_EQ(s().actionqueue, Lines{"x()"});
  EXPECT_EQ(s().enterexitqueue, Lines{"y()"});
  EXPECT_TRUE(s().cutmode.incutscene);
  EXPECT_EQ(eng::getnextcommand("mai"), "setnum(a;1)") << "read again from its top";
}

}  // namespace
