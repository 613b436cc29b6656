// The state of a new game: whatever an earlier game left, the dialogue rows of every named
// script start unset (255) while unnamed scripts keep 0, the particles start with their own
// speed and layer, every key is idle, speech uses slot 3, and every text line is free, in the
// info-text colour. What a save does not hold of the cursor and its verb, of the scripts' waits
// and of play under way is set so for a new game and again before every load; what the load
// runs through stands.
#include <gtest/gtest.h>

#include <functional>

#include "gamefiles/newgame.h"
#include "state/mainvars.h"
#include "state/state.h"
#include "state/statenames.h"
#include "support/casename.h"

namespace {

class NewGameDefaults : public ::testing::Test {
 protected:
  void SetUp() override { eng::resetstate(); }
  eng::Engine& s() { return eng::state(); }
};

TEST_F(NewGameDefaults, DialogueRowsOfNamedScriptsStartUnset) {
  s().cutscenes[1].name = "intro";
  s().cutscenes[2].name = "talk";
  s().cutscenes[5000].name = "last";
  s().textmode.rows[2][4][7] = 1;  // left by an earlier game
  s().textmode.rows[2][9][9] = 0;
  s().textmode.rows[3][1][1] = 0;  // script 3 has no name
  eng::setnewgamedefaults();
  for (int c : {1, 2, 5000})
    for (int l = 1; l <= 9; ++l)
      for (int r = 1; r <= 9; ++r)
        ASSERT_EQ(s().textmode.rows.get(c)[l][r], 255) << c << "/" << l << "/" << r;
  for (int c : {3, 4, 4999})
    for (int l = 1; l <= 9; ++l)
      for (int r = 1; r <= 9; ++r)
        ASSERT_EQ(s().textmode.rows.get(c)[l][r], 0) << c << "/" << l << "/" << r;
}

TEST_F(NewGameDefaults, ParticlesKeysSpeechAndTextLines) {
  s().particlesettings.emitting = true;
  s().particlesettings.particlespeed = 7;
  s().particlesettings.particlelayer = 3;
  for (int k = 0; k <= 255; ++k) s().keytable[k] = {1, 1, 5};
  s().speechslot = 9;
  s().infotextcolor = 0x123456;
  for (int i : {1, 500, 1000}) {
    eng::RTextline& t = s().textlines[i];
    t.name = "left";
    t.zeigen = true;
    t.farbe = 0;
    t.fontnum = 4;
    t.binded = 2;
  }

  eng::setnewgamedefaults();

  EXPECT_FALSE(s().particlesettings.emitting);
  EXPECT_EQ(s().particlesettings.particlespeed, -1);
  EXPECT_EQ(s().particlesettings.particlelayer, 1);
  for (int k = 0; k <= 255; ++k) {
    const eng::Rkeyslot& key = s().keytable[k];
    ASSERT_EQ(key.pressed, 0) << k;
    ASSERT_EQ(key.held, 0) << k;
    ASSERT_EQ(key.timer, -1) << k;
  }
  EXPECT_EQ(s().speechslot, 3);
  for (int i : {1, 2, 500, 1000}) {
    const eng::RTextline& t = s().textlines.get(i);
    EXPECT_EQ(t.farbe, 0x123456) << i;
    EXPECT_EQ(t.name, "") << i;
    EXPECT_FALSE(t.zeigen) << i;
    EXPECT_EQ(t.fontnum, 1) << i;
    EXPECT_EQ(t.binded, 0) << i;
    EXPECT_EQ(t.pos.x, 1.0f) << i;
    EXPECT_EQ(t.pos.y, 1.0f) << i;
    EXPECT_EQ(t.sollpos, (eng::point{1, 1})) << i;
  }
}

// A load meets a running cutscene only where a script loads the game: the cutscene reads on in
// the game loaded, as it stands (its name, place, wait for speech, minicut, mouse), and only
// its skip ends, with the music and room the skip kept for its end.
TEST_F(NewGameDefaults, BeforeALoadTheRunningCutsceneReadsOnAndOnlyItsSkipEnds) {
  eng::Rcutmode& m = s().cutmode;
  m.incutscene = true;
  m.name_of_scene = "death";
  m.position = {4, 1};
  m.notalk = true;
  m.fakecut = true;
  s().cuthidemouse = false;
  m.jumpover = true;
  m.lastmusic = "playmusic(theme)";
  m.lastroom = "loadroom(yard)";
  eng::setunsaveddefaults();
  EXPECT_TRUE(m.incutscene);
  EXPECT_EQ(m.name_of_scene, "death");
  EXPECT_EQ(m.position, (eng::point{4, 1}));
  EXPECT_TRUE(m.notalk);
  EXPECT_TRUE(m.fakecut);
  EXPECT_FALSE(s().cuthidemouse);
  EXPECT_FALSE(m.jumpover);
  EXPECT_EQ(m.lastmusic, "");
  EXPECT_EQ(m.lastroom, "");
}

// One thing of the cursor and its verb as the game before left it in the middle of a give or a
// right click, and the look at it after the defaults.
struct CursorCase {
  const char* name;
  std::function<void(eng::Engine&)> leave;
  std::function<void(const eng::Engine&)> check;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

const CursorCase kCursorCases[] = {
    // The item given: the "givelink" item argument and condition would name the old game's.
    {"ItemBeingGiven", [](eng::Engine& e) { e.givelinkitem = "key"; },
     [](const eng::Engine& e) { EXPECT_EQ(e.givelinkitem, ""); }},
    // A right click's verb, due on the thing under the mouse in the next tick.
    {"VerbPending", [](eng::Engine& e) { e.verbpending = true; },
     [](const eng::Engine& e) { EXPECT_FALSE(e.verbpending); }},
    {"VerbReset", [](eng::Engine& e) { e.verbreset = true; },
     [](const eng::Engine& e) { EXPECT_FALSE(e.verbreset); }},
    {"LastVerb", [](eng::Engine& e) { e.lastverb = "use"; },
     [](const eng::Engine& e) { EXPECT_EQ(e.lastverb, ""); }},
    {"ItemLabel", [](eng::Engine& e) { e.linkitemlabel = "Key"; },
     [](const eng::Engine& e) { EXPECT_EQ(e.linkitemlabel, ""); }},
    {"ItemClicked", [](eng::Engine& e) { e.currentitem = 3; },
     [](const eng::Engine& e) { EXPECT_EQ(e.currentitem, 0); }},
    {"CursorOfAThing", [](eng::Engine& e) { e.mouserec.instmouse = 2; },
     [](const eng::Engine& e) { EXPECT_EQ(e.mouserec.instmouse, 0); }},
};

class UnsavedCursor : public NewGameDefaults, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(UnsavedCursor, IsTheNewGamesBeforeALoad) {
  GetParam().leave(s());
  eng::setunsaveddefaults();
  GetParam().check(s());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsavedCursor, ::testing::ValuesIn(kCursorCases),
                         testing_support::NameFrom<&CursorCase::name>());

// One thing of the scripts or of play as the game before left it, and the look at it after the
// defaults: what no save holds is a new game's, what a load runs through stands.
struct RunCase {
  const char* name;
  std::function<void(eng::Engine&)> leave;
  std::function<void(const eng::Engine&)> check;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// Instance 3 named, the one the cases leave things on.
eng::Rroomchar& bob(eng::Engine& e) {
  e.roomchars[3].instance = "bob";
  return e.roomchars[3];
}

const RunCase kRunCases[] = {
    {"MainScriptsWait", [](eng::Engine& e) { e.mainwait = 2000; },
     [](const eng::Engine& e) { EXPECT_EQ(e.mainwait, 0); }},
    {"MainScriptsPlace",
     [](eng::Engine& e) {
       e.maincursor = {3, 7};
     },
     [](const eng::Engine& e) {
       EXPECT_EQ(e.maincursor, (eng::point{0, 1}));
     }},
    {"FunctionSlotsWait", [](eng::Engine& e) { e.scriptfunctions[4].warten = 2000; },
     [](const eng::Engine& e) { EXPECT_EQ(e.scriptfunctions.get(4).warten, 0); }},
    {"FunctionSlotsStyle", [](eng::Engine& e) { e.scriptfunctions[4].loop2style = true; },
     [](const eng::Engine& e) { EXPECT_FALSE(e.scriptfunctions.get(4).loop2style); }},
    {"FunctionSlotsSwitch", [](eng::Engine& e) { e.scriptfunctions[100].switch_ = true; },
     [](const eng::Engine& e) { EXPECT_FALSE(e.scriptfunctions.get(100).switch_); }},
    {"FunctionSlotsReader",
     [](eng::Engine& e) {
       e.cursorlines[eng::kFunctionReaders + 4] = 2;
       e.cursorcolumns[eng::kFunctionReaders + 100] = 9;
     },
     [](const eng::Engine& e) {
       EXPECT_EQ(e.cursorlines.get(eng::kFunctionReaders + 4), 0);
       EXPECT_EQ(e.cursorcolumns.get(eng::kFunctionReaders + 100), 1);
     }},
    {"LoopsWaitsReadersAndQueues",
     [](eng::Engine& e) {
       e.loop1wait = -1;
       e.loop2wait = 30;
       e.loop1queue = {"walkto(bob;4;4)"};
       e.loop2queue = {"setnum(a;1)"};
       e.cursorlines[eng::kLoop1Reader] = 1;
       e.cursorcolumns[eng::kLoop1Reader] = 6;
       e.cursorcolumns[eng::kLoop2Reader] = 8;
       e.loop2restart = false;
     },
     [](const eng::Engine& e) {
       EXPECT_EQ(e.loop1wait, 0);
       EXPECT_EQ(e.loop2wait, 0);
       EXPECT_TRUE(e.loop1queue.empty());
       EXPECT_TRUE(e.loop2queue.empty());
       EXPECT_EQ(e.cursorlines.get(eng::kLoop1Reader), 0);
       EXPECT_EQ(e.cursorcolumns.get(eng::kLoop1Reader), 1);
       EXPECT_EQ(e.cursorcolumns.get(eng::kLoop2Reader), 1);
       EXPECT_TRUE(e.loop2restart);
     }},
    // The load runs through these: the minicut reading the action queue, the exit block of the
    // room left, the command that loads and the source it runs from.
    {"QueuesAndTheCommandThatLoadsStand",
     [](eng::Engine& e) {
       e.actionqueue = {"setnum(a;1) loadgame(1) setnum(b;1)"};
       e.cursorcolumns[eng::kActionReader] = 13;
       e.enterexitqueue = {"setnum(left;1)"};
       e.cursorcolumns[eng::kEnterExitReader] = 2;
       e.runningfunction = true;
       e.currentfunction = 7;
       e.currentline = "loadgame(1)";
     },
     [](const eng::Engine& e) {
       EXPECT_EQ(e.actionqueue.size(), 1u);
       EXPECT_EQ(e.cursorcolumns.get(eng::kActionReader), 13);
       EXPECT_EQ(e.enterexitqueue.size(), 1u);
       EXPECT_EQ(e.cursorcolumns.get(eng::kEnterExitReader), 2);
       EXPECT_TRUE(e.runningfunction);
       EXPECT_EQ(e.currentfunction, 7);
       EXPECT_EQ(e.currentline, "loadgame(1)");
     }},
    {"WalkWaitFlags",
     [](eng::Engine& e) {
       eng::Rroomchar& c = bob(e);
       c.dowait = c.dowait2 = c.dowait3 = c.dowait4 = true;
       c.dowait5[1] = c.dowait5[100] = true;
     },
     [](const eng::Engine& e) {
       const eng::Rroomchar& c = e.roomchars.get(3);
       EXPECT_FALSE(c.dowait || c.dowait2 || c.dowait3 || c.dowait4);
       EXPECT_FALSE(c.dowait5.get(1) || c.dowait5.get(100));
     }},
    {"AStepUnderWay",
     [](eng::Engine& e) {
       eng::Rroomchar& c = bob(e);
       c.walkpixel = {3.5f, -2.0f};
       c.walkrest = {0.25f, 0.5f};
       c.nextstep = {1, -1};
       c.stepcount = 4;
       c.turndelay = 3;
       e.planwatch[3] = {{7, 7}, 12, 5};
     },
     [](const eng::Engine& e) {
       const eng::Rroomchar& c = e.roomchars.get(3);
       EXPECT_EQ(c.walkpixel, (eng::floatpoint{0, 0}));
       EXPECT_EQ(c.walkrest, (eng::floatpoint{0, 0}));
       EXPECT_EQ(c.nextstep, (eng::point{0, 0}));
       EXPECT_EQ(c.stepcount, 0);
       EXPECT_EQ(c.turndelay, 0);
       EXPECT_EQ(e.planwatch.get(3).plans, 0);
       EXPECT_EQ(e.planwatch.get(3).target, (eng::point{-1000000, -1000000}));
     }},
    {"AnAnimationOfTheGameBefore",
     [](eng::Engine& e) {
       eng::Rroomchar& c = bob(e);
       c.aktionbackup = 3;
       c.anipos[4] = 6;
       c.anistep[4] = 2;
       c.boredcount1 = 2;
       c.boredcount2 = 9;
     },
     [](const eng::Engine& e) {
       const eng::Rroomchar& c = e.roomchars.get(3);
       EXPECT_EQ(c.aktionbackup, 0);
       EXPECT_EQ(c.anipos.get(4), 1);
       EXPECT_EQ(c.anistep.get(4), 1);
       EXPECT_EQ(c.boredcount1, 1000);
       EXPECT_EQ(c.boredcount2, 1);
     }},
    {"AClicksAction",
     [](eng::Engine& e) {
       e.pendingaction = "use(door)";
       e.pendingwalkto = {12, 9};
       e.doubleclickrun = true;
       e.doubleclickcount = 4;
       e.statustext = "Use door";
     },
     [](const eng::Engine& e) {
       EXPECT_EQ(e.pendingaction, "");
       EXPECT_EQ(e.pendingwalkto, (eng::point{-1, -1}));
       EXPECT_FALSE(e.doubleclickrun);
       EXPECT_EQ(e.doubleclickcount, 0);
       EXPECT_EQ(e.statustext, "");
     }},
    {"AMovieWait", [](eng::Engine& e) { e.moviewaitflag = true; },
     [](const eng::Engine& e) { EXPECT_FALSE(e.moviewaitflag); }},
    {"ASlide",
     [](eng::Engine& e) {
       e.slidevector = {240, 0};
       e.slideoffset = {600, 0};
     },
     [](const eng::Engine& e) {
       EXPECT_EQ(e.slidevector, (eng::point{0, 0}));
       EXPECT_EQ(e.slideoffset, (eng::point{0, 0}));
     }},
    {"TheVerbCoinOpen",
     [](eng::Engine& e) {
       e.coinopen = e.coinroomshown = e.coinfadein = true;
       e.coinfadepos = 5;
       e.coinpos = {40, 50};
       e.cointarget = "obj3";
     },
     [](const eng::Engine& e) {
       EXPECT_FALSE(e.coinopen || e.coinroomshown || e.coinfadein);
       EXPECT_EQ(e.coinfadepos, 0);
       EXPECT_EQ(e.coinpos, (eng::point{0, 0}));
       EXPECT_EQ(e.cointarget, "");
     }},
    {"ParticlesFlying",
     [](eng::Engine& e) {
       e.particles[7].pactive = true;
       e.particleindex = 300;
       e.particleburst = 200;
     },
     [](const eng::Engine& e) {
       EXPECT_FALSE(e.particles.get(7).pactive);
       EXPECT_EQ(e.particleindex, 1);
       EXPECT_EQ(e.particleburst, 0);
     }},
    {"SpeechAndItsChannel",
     [](eng::Engine& e) {
       bob(e).speaktime = 900;
       bob(e).speaktext = "Hello.";
       e.offspeechtime = 700;
       e.speechslot = 5;
     },
     [](const eng::Engine& e) {
       EXPECT_EQ(e.roomchars.get(3).speaktime, 0);
       EXPECT_EQ(e.roomchars.get(3).speaktext, "");
       EXPECT_EQ(e.offspeechtime, 0);
       EXPECT_EQ(e.speechslot, 3);
     }},
    {"ATextsFade",
     [](eng::Engine& e) {
       e.textlines[4].fadetime = 9;
       e.textlines[4].fadebyte = 200;
     },
     [](const eng::Engine& e) {
       EXPECT_EQ(e.textlines.get(4).fadetime, 0);
       EXPECT_EQ(e.textlines.get(4).fadebyte, 0);
     }},
};

class UnsavedRun : public NewGameDefaults, public ::testing::WithParamInterface<RunCase> {};

TEST_P(UnsavedRun, IsTheNewGamesBeforeALoad) {
  GetParam().leave(s());
  eng::setunsaveddefaults();
  GetParam().check(s());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsavedRun, ::testing::ValuesIn(kRunCases),
                         testing_support::NameFrom<&RunCase::name>());

// What a new game sets of the readers: every one at its start, the queues' too.
TEST_F(NewGameDefaults, EveryReaderStartsAtTheTop) {
  for (int k = 1; k <= 106; ++k) {
    s().cursorlines[k] = 3;
    s().cursorcolumns[k] = 4;
  }
  eng::setnewgamedefaults();
  for (int k = 1; k <= 106; ++k) {
    ASSERT_EQ(s().cursorlines.get(k), 0) << k;
    ASSERT_EQ(s().cursorcolumns.get(k), 1) << k;
  }
}

}  // namespace
