// Script scheduling: the order of the sources within one tick, waits, loop 2 around a cutscene,
// the timers, the dialogue rows (with the faults of bad row headers and missing levels caught
// at their row, level or scene), the pending click action and the release of walk waits.
#include "support/tickfixture.h"
#include "scripting/scheduling.h"
#include "state/statenames.h"
#include "world/characters.h"

namespace ticktest {
namespace {

// ---- Order of the sources --------------------------------------------------------------------

struct OrderCase {
  const char* name;
  bool cutscene;  // a cutscene runs (and ends) in the tick in place of the main script
  // The marks the first tick should leave, in the order their sources ran.
  const char* order;
  const char* next;  // what the next tick adds
};

class SourceOrder : public TickTest, public ::testing::WithParamInterface<OrderCase> {};

// Builds a command that appends m to the text variable order, so the variable records the order in
// which the sources ran.
std::string mark(const std::string& m) { return "setstring(order;[order]" + m + ")"; }

TEST_P(SourceOrder, EverySourceAppendsItsMarkInItsTurn) {
  // The variable starts empty, so the marks alone build it.
  emptytext("order");
  // With a countdown of 2 the queued command still runs in the first tick, and not again, as the
  // expected strings show.
  s().queuedcountdown = 2;
  s().queuedcommand = mark("Q");
  // A timer with a count of 1 fires in the first tick, unless a cutscene holds it; in that case it
  // fires in the second.
  s().timercommands[1] = mark("T");
  s().timercounts[1] = 1;
  script(1, "main", {mark("M")});
  s().mainscriptindex = 1;
  if (GetParam().cutscene) runcutscene(2, "intro", {mark("C")});
  s().enterexitqueue = {mark("E")};
  // Function slots run in slot order, F1 before F2, each for one run only.
  runfunction(1, {mark("F1")});
  runfunction(2, {mark("F2")});
  s().actionqueue = {mark("A")};
  s().loop1queue = {mark("L1")};
  s().loop2queue = {mark("L2")};
  s().pendingaction = mark("P");  // nobody is the player: queued at once, run next tick
  // First tick, main case: Q, T, M, E, F1, F2, A, L1, L2. The enter/exit queue, the functions and
  // the action queue are spent, while the main script and both loops run again in the next tick.
  tick();
  EXPECT_EQ(var("order"), GetParam().order);
  // The pending action does not run in the tick it was set; it only sits in the action queue.
  EXPECT_EQ(s().actionqueue, Lines{mark("P")});
  // Second tick: the main script from its top, then P from the action queue, then both loops
  // again.
  tick();
  EXPECT_EQ(var("order"), std::string(GetParam().order) + GetParam().next)
      << "the main script from its top, then the queued action";
}

// Each case is named in the test output by its name field.
INSTANTIATE_TEST_SUITE_P(
    Tick, SourceOrder,
    ::testing::Values(OrderCase{"main", false, "QTMEF1F2AL1L2", "MPL1L2"},
                      // Timers and the main script are held while a cutscene runs.
                      OrderCase{"cutscene", true, "QCEF1F2AL1L2", "TMPL1L2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, MainScriptWithoutWaitsRunsWhollyOncePerTickFromTheTop) {
  emptytext("m");
  script(1, "main", {"setstring(m;[m]a)", "setstring(m;[m]b)"});
  s().mainscriptindex = 1;
  // Three ticks run both lines of the main script three times: ab in each tick, with no line
  // carried over.
  tick(3);
  EXPECT_EQ(var("m"), "ababab");
}

// ---- Waits -----------------------------------------------------------------------------------

TEST_F(TickTest, WaitOfOneSecondInTheCutsceneHoldsItExactlyFiftyTicks) {
  // The second wait keeps the cutscene running, so it still exists when b is checked.
  runcutscene(1, "intro", {"setstring(a;1) wait(1) setstring(b;1) wait(1)"});
  tick();
  EXPECT_EQ(var("a"), "1");
  // Tick 1 sets a and starts the wait; one second is 50 ticks.
  tick(49);
  EXPECT_EQ(var("b"), "") << "held for ticks 2 to 50";
  tick();
  EXPECT_EQ(var("b"), "1") << "runs at tick 51";
}

TEST_F(TickTest, FunctionWaitHoldsOnlyItsOwnSlot) {
  emptytext("f");
  // Slot 1 runs once and waits 0.1 seconds, which is 5 ticks. Slot 2, with a count of -1, runs in
  // every tick.
  runfunction(1, {"setstring(f;[f]a) wait(0.1) setstring(f;[f]b)"});
  runfunction(2, {"setstring(f;[f]x)"}, -1);
  tick();
  // Tick 1: a from slot 1, then x from slot 2.
  EXPECT_EQ(var("f"), "ax");
  tick(4);
  EXPECT_EQ(var("f"), "axxxxx");
  tick();
  // Tick 6: the wait is over, so slot 1 finishes with b before slot 2 adds its x.
  EXPECT_EQ(var("f"), "axxxxxbx");
  EXPECT_EQ(s().scriptfunctions[1].scriptname, "") << "its one run is over: the slot is free";
  EXPECT_EQ(s().scriptfunctions[2].scriptname, "f2") << "endless";
}

// A function whose command closes the game is the last to run in that tick; the functions
// that only wait are passed over without asking.
TEST_F(TickTest, AFunctionThatClosesTheGameStopsTheFunctionsAfterIt) {
  emptytext("f");
  // Slots 1, 3 and 7 all run endlessly, and slot 3 closes the game.
  runfunction(1, {"setstring(f;[f]a)"}, -1);
  runfunction(3, {"setstring(f;[f]b) quit()"}, -1);
  runfunction(7, {"setstring(f;[f]c)"}, -1);
  tick();
  EXPECT_EQ(s().gamestate, eng::kClosing);
  // c is missing because slot 7 comes after the closing slot 3 in the same tick.
  EXPECT_EQ(var("f"), "ab");
}

TEST_F(TickTest, LoopTwoPausesDuringACutsceneAndRestartsFromItsTop) {
  emptytext("l2");
  // Loop 2 writes a, then waits 0.1 seconds, which is 5 ticks.
  s().loop2queue = {"setstring(l2;[l2]a) wait(0.1) setstring(l2;[l2]b)"};
  tick();
  EXPECT_EQ(var("l2"), "a");
  // The cutscene waits half a second, 25 ticks, which outlasts loop 2's wait.
  runcutscene(1, "intro", {"wait(0.5)"});
  // Ticks until the cutscene ends, capped at 100 ticks so a cutscene that never ends fails instead
  // of hanging.
  for (int n = 0; n < 100 && s().cutmode.incutscene; ++n) tick();
  EXPECT_EQ(var("l2"), "aa") << "rewound while the cutscene ran, so it starts again with a";
  // After 5 more ticks the restarted wait is over and b is written.
  tick(5);
  EXPECT_EQ(var("l2"), "aab");
}

TEST_F(TickTest, LoopOneAndTheActionQueueKeepRunningDuringACutscene) {
  emptytext("o");
  // A one-second wait keeps the cutscene running through all four ticks.
  runcutscene(1, "intro", {"wait(1)"});
  s().loop1queue = {"setstring(o;[o]1)"};
  tick(3);
  s().actionqueue = {"setstring(o;[o]A)"};
  tick();
  // 111 comes from the first three ticks. In the fourth, the action queue's A comes before loop
  // 1's 1.
  EXPECT_EQ(var("o"), "111A1");
}

// ---- Timers ----------------------------------------------------------------------------------

struct TimerCase {
  const char* name;
  // Puts the engine into the state that should hold or free the timer.
  void (*setup)(eng::Engine&);
  // Whether the timer should fire in the tick.
  bool runs;
};

class TimerHold : public TickTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerHold, TimerOfOneTickRunsOnlyWhenNothingHoldsIt) {
  // Slot 7, with a count of 1, would fire in the next tick.
  s().timercommands[7] = "setstring(t;ran)";
  s().timercounts[7] = 1;
  GetParam().setup(s());
  tick();
  EXPECT_EQ(var("t"), GetParam().runs ? "ran" : "");
  // A timer that fires empties its command and leaves its count at 0; a held timer keeps both
  // untouched.
  EXPECT_EQ(s().timercommands[7].empty(), GetParam().runs);
  EXPECT_EQ(s().timercounts[7], GetParam().runs ? 0 : 1);
}

// Only the first case leaves the state as it is. Each of the others sets one of three fade states,
// a cutscene, a dialogue or an open menu room, and any of these holds the timer.
INSTANTIATE_TEST_SUITE_P(
    Tick, TimerHold,
    ::testing::Values(
        TimerCase{"voll", [](eng::Engine&) {}, true},
        TimerCase{"fadein", [](eng::Engine& st) { st.fadestate = eng::kFadeIn; }, false},
        TimerCase{"fadeout", [](eng::Engine& st) { st.fadestate = eng::kFadeOut; }, false},
        TimerCase{"leer", [](eng::Engine& st) { st.fadestate = eng::kFadeEmpty; }, false},
        TimerCase{"cutscene", [](eng::Engine& st) { st.cutmode.incutscene = true; }, false},
        TimerCase{"textscene", [](eng::Engine& st) { st.textmode.intextscene = true; }, false},
        TimerCase{"menuroom", [](eng::Engine& st) { st.menuroomopen = true; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Dialogue rows ---------------------------------------------------------------------------

class DialogueRows : public TickTest {
 protected:
  // Dialogue script "talk" in slot 3, its rows never shown yet, the dialogue at `level`.
  void start(Lines lines, int level = 1) {
    // Slot 3 holds the dialogue script under the name talk, which name_of_scene points at.
    script(3, "talk", std::move(lines));
    // Every visibility cell starts at 255, so a cell the tick writes shows up as 0 or 1.
    for (auto& l : s().textmode.rows[3]) l.fill(255);
    s().textmode.intextscene = true;
    s().textmode.name_of_scene = "talk";
    s().textmode.currentlevel = level;
    // Phase 1 asks the tick to build the row list; a built list moves the dialogue to phase 2.
    s().textmode.phase = 1;
  }
  eng::Rtextmode& t() { return s().textmode; }
};

TEST_F(DialogueRows, VisibleRowsAreListedAndTheirVisibilityKept) {
  // Rows marked true or 1 are shown; the row marked false is not.
  start({"level(1){ row(1;Hello;true){setnum(x;1)} row(2;Hidden;false){} row(3;Bye;1){} }"});
  tick();
  EXPECT_EQ(t().phase, 2);
  EXPECT_EQ(t().rowcount, 2);
  // Each row text is the row number followed by its text, listed in row order with the hidden row
  // left out.
  EXPECT_EQ(s().rowtexts[1], "1Hello");
  EXPECT_EQ(s().rowtexts[2], "3Bye");
  // Indexed as rows[3][level][row]: the hidden row 2 reads 0 and the shown row 3 reads 1.
  EXPECT_EQ(t().rows.get(3)[1][2], 0);
  EXPECT_EQ(t().rows.get(3)[1][3], 1);
  EXPECT_EQ(t().mouseover, -1);
}

TEST_F(DialogueRows, EmptyLevelFallsBackToLevelOne) {
  // Level 2 has only a hidden row, so nothing can be shown there.
  start({"level(1){ row(1;Hello;true){} } level(2){ row(1;Gone;false){} }"}, 2);
  tick();
  EXPECT_EQ(t().currentlevel, 1);
  EXPECT_EQ(t().phase, 1) << "rebuilt at the next tick";
  tick();
  EXPECT_EQ(t().phase, 2);
  EXPECT_EQ(s().rowtexts[1], "1Hello");
}

TEST_F(DialogueRows, LevelOneWithoutRowsEndsTheDialogue) {
  // Level 1 itself has nothing to show, so there is no level to fall back to.
  start({"level(1){ row(1;Gone;false){} }"});
  tick();
  EXPECT_FALSE(t().intextscene);
}

// The faults of a dialogue script: each is caught at its row, level or scene with one console
// line, and the dialogue goes on without it or ends.
struct FaultCase {
  const char* name;
  const char* script;
  // The scene name the dialogue asks for; nosuch names no script.
  const char* scene;
  // The level the dialogue starts at.
  int level;
  // Whether the fault ends the dialogue instead of letting it go on.
  bool ends;
  const char* firstrow;  // the row shown when the dialogue goes on
  // Part of the one console line the fault must leave.
  const char* message;
};

class DialogueFault : public DialogueRows, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DialogueFault, IsCaughtAtItsUnitAndLoggedOnce) {
  const FaultCase& c = GetParam();
  start({c.script}, c.level);
  // Overrides the talk set by start, so that a case can name a scene with no script.
  t().name_of_scene = c.scene;
  // Runs three ticks, so a fault logged again on each rebuild would show as more than one line.
  tick(3);
  EXPECT_EQ(t().intextscene, !c.ends);
  if (!c.ends) {
    EXPECT_EQ(t().phase, 2);
    EXPECT_EQ(s().rowtexts[1], c.firstrow);
  }
  EXPECT_EQ(consolelines(c.message), 1);
}

// A bad row header drops only its own row. A level above 9 falls back to level 1. A missing level
// 1, or an unknown scene, ends the dialogue.
INSTANTIATE_TEST_SUITE_P(
    Tick, DialogueFault,
    ::testing::Values(
        FaultCase{"rownumbernotwhole", "level(1){ row(1a;Bad;true){} row(2;Good;true){} }", "talk",
                  1, false, "2Good", "has no row number 1..9"},
        FaultCase{"rowbeyondnine", "level(1){ row(12;Bad;true){} row(2;Good;true){} }", "talk", 1,
                  false, "2Good", "has no row number 1..9"},
        FaultCase{"levelbeyondnine", "level(1){ row(1;One;true){} } level(12){ row(1;X;true){} }",
                  "talk", 12, false, "1One", "level 12 is outside 1..9"},
        FaultCase{"nolevelone", "level(2){ row(1;Two;true){} }", "talk", 3, true, "",
                  "has no level 1 block"},
        FaultCase{"unknownscene", "level(1){ row(1;One;true){} }", "nosuch", 1, true, "",
                  "names no script"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogueRows, ChosenRowGoingToALevelBeyondNineShowsLevelOne) {
  start({"level(1){ row(1;One;true){} } level(2){ row(1;Two;true){} }"}, 2);
  t().phase = 3;  // a row was chosen; its block goes to level 12
  // The queued gotolevel runs in the next tick and sets level 12 as it stands.
  s().actionqueue = {"gotolevel(12)"};
  tick();
  EXPECT_EQ(t().currentlevel, 12);
  // The following tick catches the bad level, logs it once and shows level 1.
  tick();
  EXPECT_EQ(t().currentlevel, 1);
  EXPECT_EQ(t().phase, 2);
  EXPECT_EQ(s().rowtexts[1], "1One");
  EXPECT_EQ(consolelines("level 12 is outside 1..9"), 1);
}

TEST_F(DialogueRows, RowsWaitWhileSomeoneSpeaks) {
  start({"level(1){ row(1;Hello;true){} }"});
  // A character still speaking holds the row list at phase 1.
  s().roomchars[4].speaktime = 2;
  tick();
  EXPECT_EQ(t().phase, 1);
  s().roomchars[4].speaktime = 0;
  // Once no one speaks, the rows are built in the very next tick.
  tick();
  EXPECT_EQ(t().phase, 2);
}

// ---- Cutscenes that name no script -----------------------------------------------------------

TEST_F(TickTest, CutsceneNamingNoScriptEndsWithOneConsoleLine) {
  // The cutscene is started by hand, with a scene name that names no script.
  s().cutmode.incutscene = true;
  s().cutmode.name_of_scene = "nosuch";
  // Over three ticks the cutscene ends and logs only once.
  tick(3);
  EXPECT_FALSE(s().cutmode.incutscene);
  EXPECT_EQ(consolelines("names no script"), 1);
}

TEST_F(TickTest, SkippedCutsceneEndsWithItsDeferredMusicAndRoom) {
  emptytext("d");
  runcutscene(1, "intro", {"setstring(d;[d]c)"});
  // jumpover marks the cutscene as skipped.
  s().cutmode.jumpover = true;
  s().cutmode.lastmusic = "setstring(d;[d]m)";
  s().cutmode.lastroom = "setstring(d;[d]r)";
  tick();
  // The cutscene's own command runs first, then the deferred music command, then the deferred room
  // command.
  EXPECT_EQ(var("d"), "cmr");
  EXPECT_FALSE(s().cutmode.jumpover);
  EXPECT_EQ(s().lasthovername, std::string(22, 'a'));
}

TEST_F(TickTest, MinicutEndsWhenTheActionQueueRunsDry) {
  s().cutmode.incutscene = true;
  // fakecut marks a minicut, which lasts only as long as the action queue has commands.
  s().cutmode.fakecut = true;
  s().actionqueue = {"setstring(m;1) wait(0.1) setstring(m;2)"};
  tick();
  EXPECT_TRUE(s().cutmode.fakecut) << "a wait holds the action queue during a minicut";
  // The 0.1-second wait ends within five ticks and m becomes 2. With the action queue dry, the
  // minicut ends.
  tick(5);
  EXPECT_EQ(var("m"), "2");
  EXPECT_FALSE(s().cutmode.fakecut);
  EXPECT_FALSE(s().cutmode.incutscene);
}

// ---- A source that never waits ---------------------------------------------------------------

TEST_F(TickTest, SourceThatNeverStopsIsCutOffForTheTick) {
  // Clicking bob queues a block that clicks bob again: the action queue never runs dry.
  s().roomchars[1].instance = "bob";
  // bob's click handler clicks bob again, so every run of the action queue refills it.
  s().roomchars[1].charskript = {"on(click){ charsimclick(bob) }"};
  s().actionqueue = {"charsimclick(bob)"};
  s().loop1queue = {"setstring(after;yes)"};
  tick();
  // The runaway source is logged once and cut off for the tick instead of looping.
  EXPECT_EQ(consolelines("without a wait"), 1);
  EXPECT_EQ(var("after"), "yes") << "the sources after it still ran";
  EXPECT_FALSE(s().actionqueue.empty()) << "it goes on at the next tick";
}

TEST_F(TickTest, BreakEndsThePassOfItsSource) {
  emptytext("b");
  // break skips the rest of the main script for this tick, so x never appears.
  script(1, "main", {"setstring(b;[b]m) break() setstring(b;[b]x)"});
  s().mainscriptindex = 1;
  // Slot 1 gets two runs, and break stops each one before y.
  runfunction(1, {"setstring(b;[b]f) break() setstring(b;[b]y)"}, 2);
  tick();
  EXPECT_EQ(var("b"), "mf");
  tick();
  // Each tick repeats m, then f.
  EXPECT_EQ(var("b"), "mfmf");
  EXPECT_EQ(s().scriptfunctions[1].scriptname, "") << "two passes, each ended by break";
}

// ---- Walk-map cell scripts -------------------------------------------------------------------

// A cell script in the enter/exit queue names its walker with "c1(n)" and "c2(n)"; while it
// runs "self" is instance 4 ("bob"), and afterwards the player again, however the script ends.
struct CellCase {
  const char* name;
  // The enter/exit queue to run; c1(4) names roomchar 4 as the walker.
  Lines queue;
  const char* line;  // the one console line the drain leaves; none when empty
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CellScript : public TickTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellScript, SelfIsThePlayerAgainAfterTheDrain) {
  const CellCase& c = GetParam();
  // Roomchar 4 is bob, so if_ischar(bob) passes only if self is the walker while the script runs.
  s().roomchars[4].instance = "bob";
  s().enterexitqueue = c.queue;
  tick();
  EXPECT_EQ(var("self"), "bob") << "the cell script ran for its walker";
  // Once the drain is done, selfchar is back at -1, whatever ended the script.
  EXPECT_EQ(s().selfchar, -1);
  if (*c.line) {
    EXPECT_EQ(consolelines(c.line), 1);
  }
}

// The script ends on its c2 marker, on no marker, on a failed command, on a broken marker or on
// break. Only the two failures log a line.
INSTANTIATE_TEST_SUITE_P(
    Tick, CellScript,
    ::testing::Values(CellCase{"markers", {"c1(4) if_ischar(bob) setstring(self;bob) c2(4)"}, ""},
                      CellCase{"nosecondmarker", {"c1(4) if_ischar(bob) setstring(self;bob)"}, ""},
                      CellCase{"failedcommand",
                               {"c1(4) if_ischar(bob) setstring(self;bob) setnum(x;oops)"},
                               "'setnum(x;oops)'"},
                      CellCase{"brokenmarker",
                               {"c1(4) if_ischar(bob) setstring(self;bob) c1(x)"},
                               "'c1(x)': 'x' is not a valid"},
                      CellCase{
                          "break", {"c1(4) if_ischar(bob) setstring(self;bob) break() c2(4)"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Pending click action --------------------------------------------------------------------

class Pending : public TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    s().playername = "hero";
    // Cells are walkcell pixels wide and count from 1, so (15, 25) lies in cell (15/10 + 1, 25/10
    // + 1) = (2, 3).
    s().walkcell = 10;
    eng::Rroomchar& p = s().roomchars[2];
    p.instance = "hero";
    p.position = {15, 25};  // cell (2, 3)
    p.walkto = {2, 3};
    // lookto 999 leaves no turn pending, and aktion 1 counts as standing, as in the walk-wait
    // tests below.
    p.lookto = 999;
    p.aktion = 1;
    s().pendingaction = "setstring(p;done)";
  }
  eng::Rroomchar& hero() { return s().roomchars[2]; }
};

TEST_F(Pending, PlayerOnTheTargetCellQueuesAtTheNextTickAndRunsAtTheOneAfter) {
  // The player already stands on the target cell, so the first tick moves the action into the
  // queue.
  tick();
  EXPECT_EQ(s().actionqueue, Lines{"setstring(p;done)"});
  EXPECT_EQ(var("p"), "");
  EXPECT_EQ(s().pendingaction, "");
  tick();
  EXPECT_EQ(var("p"), "done");
}

TEST_F(Pending, ActionWaitsUntilThePlayerArrives) {
  // (55, 25) is cell (6, 3), the target, but a walkpixel of (1, 0) still counts as moving.
  hero().position = {55, 25};
  hero().walkto = {6, 3};
  hero().walkpixel = {1, 0};
  tick(3);
  EXPECT_EQ(s().pendingaction, "setstring(p;done)");
  // Once walkpixel is zero, the action is queued in the next tick.
  hero().walkpixel = {};
  tick();
  EXPECT_EQ(s().actionqueue, Lines{"setstring(p;done)"});
}

TEST_F(Pending, ActionIsDroppedWhenThePlayerIsSentElsewhere) {
  hero().position = {55, 25};
  hero().walkto = {6, 3};
  // infotext holds the thing that was clicked.
  s().infotext = "xdoor";
  tick();
  // The first tick records the target cell of the pending action.
  EXPECT_EQ(s().pendingwalkto, (eng::point{6, 3}));
  // Sending the player to another cell drops the action.
  hero().walkto = {9, 9};
  tick();
  EXPECT_EQ(s().pendingaction, "");
  // An X of -1 marks that no target is pending.
  EXPECT_EQ(s().pendingwalkto.X, -1);
  EXPECT_TRUE(s().actionqueue.empty());
  EXPECT_EQ(s().linkitemlabel, "xdoor");
  EXPECT_EQ(s().lasthovername, "none");
}

TEST_F(Pending, StatusLineShowsTheVerbAndTheThingWhileWalking) {
  hero().position = {55, 25};
  hero().walkto = {6, 3};
  // Row 4 of commands holds the verb key open and its shown text Open.
  s().commands[4][1] = "open";
  s().commands[4][2] = "Open";
  s().currentverb = "open";
  s().infotext = "xdoor";
  tick();
  // The verb's shown text comes first, then the thing: the infotext xdoor shows as door.
  EXPECT_EQ(s().statustext, "Open door");
}

// ---- Walk waits ------------------------------------------------------------------------------

struct ReleaseCase {
  const char* name;
  // Returns the wait counter that the flag should release, so the test can both set and read it.
  int32_t& (*wait)(eng::Engine&);
  // Marks the character as holding that wait.
  void (*flag)(eng::Rroomchar&);
};

class WalkRelease : public TickTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(WalkRelease, WaitEndsWhenTheWalkerStandsWithNoTurnPending) {
  eng::Rroomchar& c = s().roomchars[5];
  GetParam().flag(c);
  c.aktion = 5;  // walking
  c.lookto = 999;
  // A value of -1 is a wait held by a walk.
  GetParam().wait(s()) = -1;
  // While the character walks, the wait stays held.
  eng::releasewalkwaits(5);
  EXPECT_EQ(GetParam().wait(s()), -1);
  c.aktion = 8;  // talking while standing
  c.lookto = 2;  // a turn pending
  eng::releasewalkwaits(5);
  EXPECT_EQ(GetParam().wait(s()), -1);
  c.lookto = 999;
  eng::releasewalkwaits(5);
  // Standing with no turn pending releases the wait to 0.
  EXPECT_EQ(GetParam().wait(s()), 0);
  GetParam().wait(s()) = -1;  // a later walk of someone else is not released by this one
  eng::releasewalkwaits(5);
  // Once released, this character no longer holds the wait, so a new -1 stays.
  EXPECT_EQ(GetParam().wait(s()), -1);
}

// Each wait pairs with its own flag: dowait with actionwait, dowait4 with mainwait, dowait2 with
// loop1wait, dowait3 with loop2wait, and dowait5[42] with the warten of function slot 42.
INSTANTIATE_TEST_SUITE_P(
    Tick, WalkRelease,
    ::testing::Values(
        ReleaseCase{"action", [](eng::Engine& st) -> int32_t& { return st.actionwait; },
                    [](eng::Rroomchar& c) { c.dowait = true; }},
        ReleaseCase{"main", [](eng::Engine& st) -> int32_t& { return st.mainwait; },
                    [](eng::Rroomchar& c) { c.dowait4 = true; }},
        ReleaseCase{"loop1", [](eng::Engine& st) -> int32_t& { return st.loop1wait; },
                    [](eng::Rroomchar& c) { c.dowait2 = true; }},
        ReleaseCase{"loop2", [](eng::Engine& st) -> int32_t& { return st.loop2wait; },
                    [](eng::Rroomchar& c) { c.dowait3 = true; }},
        ReleaseCase{"function",
                    [](eng::Engine& st) -> int32_t& { return st.scriptfunctions[42].warten; },
                    [](eng::Rroomchar& c) { c.dowait5[42] = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, MainScriptHeldByAWalkResumesTheTickAfterTheRelease) {
  emptytext("m");
  script(1, "main", {"setstring(m;[m]a) setstring(m;[m]b)"});
  s().mainscriptindex = 1;
  // mainwait -1 holds the main script while bob, flagged with dowait4, walks.
  s().mainwait = -1;
  s().roomchars[1].instance = "bob";
  s().roomchars[1].dowait4 = true;
  // aktion 4 is not standing, so three ticks release nothing.
  s().roomchars[1].aktion = 4;
  s().roomchars[1].lookto = 999;
  tick(3);
  EXPECT_EQ(var("m"), "");
  s().roomchars[1].aktion = 1;
  tick();
  EXPECT_EQ(var("m"), "") << "released in the character step, after the scripts";
  // The tick after the release runs the main script from its top.
  tick();
  EXPECT_EQ(var("m"), "ab");
}

}  // namespace
}  // namespace ticktest
