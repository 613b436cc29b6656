#include "platform/doubles/fakeclock.h"
#include "platform/frametimer.h"
#include "scriptfixture.h"
#include "scripting/conditions.h"
#include "state/errors.h"
#include "platform/registry.h"
#include "state/statenames.h"

namespace {

using scripttest::Lines;

class Flow : public scripttest::ScriptTest {};

TEST_F(Flow, WaitHoldsTheSourceItRunsFrom) {
  struct {
    const char* source;
    int eng::Engine::*counter;
  } cases[] = {{eng::kSourceLoop1, &eng::Engine::loop1wait},
               {eng::kSourceLoop2, &eng::Engine::loop2wait},
               {eng::kSourceMain, &eng::Engine::mainwait}};
  for (const auto& c : cases) {
    eng::runfrom(c.source, "wait(2)");
    EXPECT_EQ(s().*c.counter, 100) << c.source;
  }
  eng::runfrom("obf4", "wait(0.02)");
  EXPECT_EQ(s().scriptfunctions[4].warten, 1);

  eng::docommand("wait(1)");
  EXPECT_EQ(s().actionwait, 0) << "the action queue outside a cutscene does not wait";
  s().cutmode.incutscene = true;
  eng::docommand("wait(1)");
  EXPECT_EQ(s().actionwait, 50);
  eng::docommand("wait(-3)");
  EXPECT_EQ(s().actionwait, 0) << "a negative wait would never count down";
}

TEST_F(Flow, TimerDelaysTheNextCommandOfItsSource) {
  runcutscene(2, "intro", {"timer(0.1) textspeed(fast)", "textspeed(slow)"});
  runsource(eng::kSourceCutscene, 2);
  EXPECT_EQ(s().textspeedlevel, 4) << "the cutscene went on with the command after the payload";
  EXPECT_EQ(s().timercommands[1], "textspeed(fast)");
  EXPECT_EQ(s().timercounts[1], 5);

  s().actionqueue = {"timer(0) enablemenu(false) timer(1)"};
  runsource(eng::kSourceAction);
  EXPECT_EQ(s().timercounts[2], 1) << "a timer of 0 ticks still runs once";
  EXPECT_TRUE(s().menuenabled);
  EXPECT_EQ(s().timercommands[3], eng::kSourceEnd) << "a timer at the end of its source";
}

TEST_F(Flow, FunctionRunsOnePassAtOnce) {
  script(1, "count", {"setnum(n;+1)"});
  eng::docommand("function(count;3)");
  EXPECT_EQ(s().scriptfunctions[1].scriptname, "count");
  EXPECT_EQ(s().scriptfunctions[1].loopcount, 2);
  EXPECT_EQ(s().gameints[1].wert, 1);

  eng::docommand("function(count)");
  EXPECT_EQ(s().scriptfunctions[1].scriptname, "") << "one pass of a single run frees the slot";
  EXPECT_EQ(s().gameints[1].wert, 2);

  eng::docommand("function(nosuch)");
  EXPECT_EQ(s().scriptfunctions[1].scriptname, "");
}

TEST_F(Flow, FunctionStopsAtAWaitAndKeepsTheCallersLine) {
  script(1, "slow", {"setnum(n;+1) wait(1) setnum(n;+1)"});
  s().currentline = "outer()";
  s().currentfunction = 7;
  eng::docommand("function(slow;loop2)");
  const eng::Rfunction& f = s().scriptfunctions[1];
  EXPECT_EQ(f.warten, 50);
  EXPECT_TRUE(f.loop2style);
  EXPECT_EQ(f.loopcount, -1);
  EXPECT_EQ(s().gameints[1].wert, 1);
  EXPECT_EQ(s().currentline, "outer()");
  EXPECT_EQ(s().currentfunction, 7);
}

TEST_F(Flow, AFunctionThatStartsItselfIsStoppedWithOneLine) {
  script(1, "again", {"setnum(n;+1) function(again)"});
  eng::docommand("function(again)");
  EXPECT_EQ(consolelines("nested deeper than 64"), 1);
  EXPECT_EQ(s().scriptrun.commanddepth, 0);
  EXPECT_FALSE(s().runningfunction);
  EXPECT_EQ(s().currentfunction, 1);
  EXPECT_LE(s().gameints[1].wert, 64);
}

TEST_F(Flow, BreakEndsTheRunningScript) {
  script(1, "f", {"setnum(a;1) break() setnum(b;1)"});
  eng::docommand("function(f;2)");
  EXPECT_EQ(s().scriptfunctions[1].loopcount, 1) << "break ends the pass; one more follows";

  s().actionqueue = {"break()", "setnum(c;1)"};
  runsource(eng::kSourceAction);
  EXPECT_TRUE(s().actionqueue.empty());

  s().enterexitqueue = {"c1(4) break() c2()", "setnum(d;1)"};
  runsource(eng::kSourceEnterExit);
  EXPECT_TRUE(s().enterexitqueue.empty());
  EXPECT_EQ(s().selfchar, -1);

  s().loop1queue = {"setnum(e;1) break() setnum(f;1)"};
  s().cursorcolumns[2] = 1;
  runsource(eng::kSourceLoop1);
  EXPECT_EQ(s().cursorcolumns[2], 1);
  EXPECT_EQ(s().currentline, eng::kSourceEnd);

  s().cutmode.incutscene = true;
  eng::runfrom(eng::kSourceCutscene, "break()");
  EXPECT_FALSE(s().cutmode.incutscene);
  for (const char* never : {"b", "c", "d", "f"}) {
    bool found = false;
    for (int i = 1; i <= 10; ++i) found = found || s().gameints[i].name == never;
    EXPECT_FALSE(found) << never;
  }
}

TEST_F(Flow, InterfaceSwitches) {
  eng::docommand("settransparency(40)");
  EXPECT_EQ(s().transparencyalpha, 153);
  EXPECT_EQ(s().transparency, int64_t(153) << 24);
  eng::docommand("settransparency(50)");
  EXPECT_EQ(s().transparencyalpha, 127) << "50 x 2.55 rounds to 128";
  for (auto [text, level] :
       {std::pair{"textspeed(FAST)", 2}, {"textspeed(slow)", 4}, {"textspeed(x)", 3}}) {
    eng::docommand(text);
    EXPECT_EQ(s().textspeedlevel, level) << text;
  }
  eng::docommand("textenabled(false)");
  EXPECT_FALSE(s().showtext);
  eng::docommand("enablemenu(no)");
  EXPECT_TRUE(s().menuenabled);
  eng::docommand("enablemouse(false)");
  EXPECT_TRUE(s().inputblocked);
  EXPECT_FALSE(s().mousevisible);
  eng::docommand("enablemouse(true)");
  EXPECT_FALSE(s().inputblocked);
  eng::docommand("showmouse(false)");
  EXPECT_FALSE(s().mousevisible);
}

TEST_F(Flow, MinicutAndCutscene) {
  script(9, "intro", {"a()"});
  eng::docommand("minicut(donthide)");
  EXPECT_TRUE(s().cutmode.incutscene);
  EXPECT_TRUE(s().cutmode.fakecut);
  EXPECT_FALSE(s().cuthidemouse);
  EXPECT_EQ(s().actionwait, 1);

  eng::docommand("cutscene(nosuch)");
  EXPECT_TRUE(s().cutmode.fakecut) << "an unknown name leaves the minicut alone";
  EXPECT_EQ(consolelines("no script is called 'nosuch'"), 1);

  s().pendingaction = "x()";
  eng::docommand("cutscene(Intro)");
  EXPECT_FALSE(s().cutmode.fakecut);
  EXPECT_TRUE(s().cuthidemouse);
  EXPECT_EQ(s().cutmode.name_of_scene, "intro");
  EXPECT_EQ(s().cutmode.position, (eng::point{0, 1}));
  EXPECT_EQ(s().pendingaction, "");

  s().textmode.intextscene = true;
  s().cutmode.name_of_scene = "before";
  eng::docommand("cutscene(intro)");
  EXPECT_EQ(s().cutmode.name_of_scene, "before") << "not recognised during a dialogue";
}

TEST_F(Flow, StopFunctionFreesTheSlot) {
  script(1, "slow", {"wait(5) a()"});
  eng::docommand("function(slow)");
  eng::docommand("function(slow)");
  EXPECT_EQ(s().scriptfunctions[2].scriptname, "") << "the same name reuses its slot";
  eng::docommand("stopfunction(slow)");
  EXPECT_EQ(s().scriptfunctions[1].scriptname, "");
  EXPECT_TRUE(s().scriptfunctions[1].scriptpart.empty());
  EXPECT_EQ(s().scriptfunctions[1].warten, 0);
}

// The player "bob" (instance 2) has a "cantopen" block and a "cantall" block; the object
// "chest" in room 1 has a click block and a "look" block.
class Clicks : public scripttest::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    s().roomcount = 1;
    s().rooms[1].name = "hall";
    s().rooms[1].maxobj = 1;
    s().rooms[1].objekt[1].instance = "chest";
    s().rooms[1].objekt[1].skript = {"on(click) clicked() on(look) looked()"};
    s().roomchars[2].instance = "bob";
    s().roomchars[2].charskript = {"on(cantopen) cannot() on(cantall) nothing()"};
    s().playername = "bob";
  }
};

TEST_F(Clicks, SimclickFallsBackToCantVerbAndCantall) {
  s().currentverb = "look";
  eng::docommand("simclick(Chest)");
  EXPECT_EQ(s().actionqueue, Lines{"clicked()"});
  EXPECT_EQ(s().pendingaction, "looked()");

  s().pendingaction.clear();
  s().currentverb = "open";
  eng::docommand("simclick(chest)");
  EXPECT_EQ(s().pendingaction, "cannot()");

  s().pendingaction.clear();
  s().currentverb = "push";
  eng::docommand("simclick(chest)");
  EXPECT_EQ(s().pendingaction, "nothing()");

  s().pendingaction.clear();
  s().playername = eng::kNobody;
  eng::docommand("simclick(chest)");
  EXPECT_EQ(s().pendingaction, "") << "nobody to fall back on";
}

// A removed object keeps its script but loses its name: an empty name (an unset variable) must not
// reach it, neither for a click nor for a condition on objects.
TEST_F(Clicks, AnEmptyNameReachesNoRemovedObject) {
  s().rooms[1].maxobj = 2;
  s().rooms[1].objekt[2].skript = {"on(click) ghost()"};
  s().rooms[1].objekt[2].position = {5, 5};
  eng::docommand("simclick([unset])");
  eng::docommand("simclick()");
  EXPECT_EQ(s().actionqueue, Lines{});
  EXPECT_EQ(eng::testcondition("if_xobj(;5)"), eng::Outcome::unmet);
}

TEST_F(Clicks, CommandAndInstmouseChooseVerbs) {
  auto& m = s().mouserec;
  s().commands[1][1] = "look";
  s().commands[2][1] = "take";
  m.commands[2] = 3;  // cursor 2: look
  m.commands[3] = 4;  // cursor 3: take
  m.rightclick = 1;
  m.intelligent = true;
  eng::docommand("command(Take)");
  EXPECT_EQ(m.currentbefehl, 3);
  EXPECT_EQ(s().currentverb, "take");

  eng::docommand("instmouse(1)");
  EXPECT_EQ(m.instmouse, 1);
  EXPECT_EQ(m.currentbefehl, 3) << "with a verb chosen only the cursor number is kept";
  s().currentverb.clear();
  eng::docommand("instmouse(1)");
  EXPECT_EQ(m.currentbefehl, 2);
  EXPECT_EQ(s().currentverb, "look");
  eng::docommand("instmouse(9)");
  EXPECT_EQ(m.instmouse, 1);
}

// The verb coin opened on a thing: the verb is applied to it, then the coin closes. Only the
// kinds of thing that carry a number get a click; the others close the coin and nothing more.
struct CoinCase {
  const char* name;
  std::string target;
  const char* click;  // the click command run before the coin closes; none when empty
};

void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class CoinTarget : public Clicks, public ::testing::WithParamInterface<CoinCase> {
 protected:
  void SetUp() override {
    Clicks::SetUp();
    s().itemcount = 1;
    s().items[1].name = "lamp";
    s().subroomindex = 1;
    s().taskbarroomindex = -1;
    s().currentroom = 1;
    s().coinopen = true;
  }
};

TEST_P(CoinTarget, CommandAppliesTheVerbAndClosesTheCoin) {
  const CoinCase& c = GetParam();
  s().cointarget = c.target;
  eng::docommand("command(look)");
  Lines expected{"command(look)"};
  if (*c.click) expected.push_back(c.click);
  expected.push_back("coinreturn()");
  EXPECT_EQ(traced(), expected);
  EXPECT_EQ(s().currentverb, "look");
  EXPECT_EQ(consolelines("'command(look)'"), 0) << "no conversion failed";
}

INSTANTIATE_TEST_SUITE_P(Flow, CoinTarget,
                         ::testing::Values(CoinCase{"object", "obj1", "simclick (chest)"},
                                           CoinCase{"subroomobject", "sub1", "simclick (chest)"},
                                           CoinCase{"item", "ite1", "itemsimclick (lamp)"},
                                           CoinCase{"character", "chr2", "charsimclick (bob)"},
                                           CoinCase{"taskbarnotshown", "bed1", ""},
                                           CoinCase{"walk", "walk", ""},
                                           CoinCase{"nothingsentinel", "jaaaaaaa", ""},
                                           CoinCase{"rehoversentinel", std::string(22, 'a'), ""},
                                           CoinCase{"coinbutton", "coi3", ""},
                                           CoinCase{"empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clicks, CommandWithTheCoinOpenOnAnObjectFindsItsVerbBlock) {
  s().coinopen = true;
  s().cointarget = "obj1";
  s().currentroom = 1;
  eng::docommand("command(look)");
  EXPECT_EQ(s().pendingaction, "looked()");
}

// ---- Ending a skipped cutscene ---------------------------------------------------------------

// The frame timer the program runs, on a clock that moves only when told to, skipping a
// cutscene at 10000 ticks a second with music and a room change left for the end.
class Stopskip : public scripttest::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    plat::services().timer = &timer;
    timer.setSpeed(10000);
    s().effects.slowmotionist = 255;
    s().cutmode.incutscene = true;
    s().cutmode.jumpover = true;
    s().cutmode.lastmusic = "setstring(music;played)";
    s().cutmode.lastroom = "setstring(room;entered)";
  }

  plat::FakeClock clock;
  plat::FrameTimer timer{clock};
};

TEST_F(Stopskip, EndsTheSkipWithTheGameSpeedTheDeferredCommandsAndAWait) {
  eng::docommand("stopskip()");
  EXPECT_FALSE(s().cutmode.jumpover);
  EXPECT_DOUBLE_EQ(timer.speed(), 50.0);
  EXPECT_EQ(var("music"), "played") << "run, not deferred again by the cutscene it ends";
  EXPECT_EQ(var("room"), "entered");
  EXPECT_EQ(s().cutmode.lastmusic, "");
  EXPECT_EQ(s().cutmode.lastroom, "");
  EXPECT_EQ(s().actionwait, 25) << "the cutscene then waits half a second";

  // At normal speed the timer now runs 50 ticks in a simulated second, not 800 (its cap).
  int ticks = 0;
  while (clock.monotonicMs() < 1000) timer.idle([&] { timer.process([&] { ++ticks; }); });
  EXPECT_NEAR(ticks, 50, 1);
}

struct SpeedCase {
  const char* name;
  double before;
  double gamespeed;
  bool slowmotion;
  int32_t slowmotionist;
  double after;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class StopskipSpeed : public Stopskip, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StopskipSpeed, TimerGetsTheGameSpeedBackWhenItDiffers) {
  const SpeedCase& c = GetParam();
  timer.setSpeed(c.before);
  s().gamespeed = c.gamespeed;
  s().effects.slowmotionon = c.slowmotion;
  s().effects.slowmotionist = c.slowmotionist;
  eng::docommand("stopskip()");
  EXPECT_DOUBLE_EQ(timer.speed(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, StopskipSpeed,
    ::testing::Values(SpeedCase{"skipping", 10000, 1.0, false, 255, 50},
                      SpeedCase{"fastgame", 10000, 2.0, false, 255, 100},
                      SpeedCase{"slowmotion", 50, 1.0, true, 51, 10},
                      // Round(50 x 1.25) is 62, which the timer already runs at: it is kept.
                      SpeedCase{"alreadyatgamespeed", 62, 1.25, false, 255, 62}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stopskip, WithoutASkipNothingHappens) {
  s().cutmode.jumpover = false;
  eng::docommand("stopskip()");
  EXPECT_DOUBLE_EQ(timer.speed(), 10000.0);
  EXPECT_EQ(var("music"), "");
  EXPECT_EQ(s().cutmode.lastmusic, "setstring(music;played)");
  EXPECT_EQ(s().actionwait, 0);
}

}  // namespace
