// The headless driver's helpers on a generated game, through the program's own path: the window
// events they inject, where those events arrive, the command trace from start-up on and
// waiting for a traced command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"
#include "scripting/dispatch.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;
using plat::EventKind;

// The test game (640 x 480, full screen on 1920 x 1080: the picture lies in (240, 0)-(1680,
// 1080), 2.25 window pixels to a game pixel). Its start scene sets a score, waits a second and
// says so; a function started by it counts key presses and the ticks a key is held.
TestGame game() {
  TestGame g;
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(score;5)", "function(keys;*)", "wait(1)", "setstring(late;yes)"},
      {"//Cutscene keys", "if_keydown(A){ setnum(presses;+1) }",
       "if_keypressed(SPACE){ setnum(held;+1) }"},
  }));
  return g;
}

// Each test gets a fresh engine from SetUp; a test may call start again to restart with other
// options, and the old engine is dropped before the new one is built.
class Driver : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  // The game started anew and, unless told otherwise, run until its start scene has begun.
  void start(bool tracing = true, bool intogame = true) {
    engine.reset();  // the engine before lets go of the services and of the game's lock first
    // Writes the generated game into the temporary directory and returns the options that point
    // the engine at it; only tracing is changed from them here.
    HeadlessOptions o = writetestgame(dir, game());
    o.tracing = tracing;
    engine = std::make_unique<HeadlessEngine>(o);
    ASSERT_TRUE(engine->started());
    if (!intogame) return;
    // The start scene's first command sets score to 5, so seeing 5 means the scene has begun; the
    // limit of 2000 is in frames, and a failure prints the state the game stopped in.
    ASSERT_TRUE(engine->rununtil([&] { return number("score") == 5; }, 2000))
        << "stuck in " << st().gamestate;
  }
  eng::Engine& st() { return engine->st(); }
  HeadlessEngine& h() { return *engine; }

  // Reads a game integer variable through the wert field of what gameint returns.
  int32_t number(const std::string& name) { return gameint(name).wert; }
  std::vector<plat::WindowEvent> pending() {
    // Copies the window's queued events into a vector, so tests can index them and compare sizes
    // without consuming the queue.
    return {h().window.pending.begin(), h().window.pending.end()};
  }

  // Declared before engine, so members are destroyed in reverse order and the engine goes before
  // the directory it runs from.
  TempDir dir;
  std::unique_ptr<HeadlessEngine> engine;
};

// ---- The command trace -----------------------------------------------------------------------

TEST_F(Driver, TraceRunsFromStartUpThroughTheLoader) {
  const auto& trace = st().scriptrun.trace;
  ASSERT_FALSE(trace.empty());
  // Nothing traced ahead of the start scene's first command, and that command is recorded with the
  // source cut.
  EXPECT_EQ(trace.front().command, "setnum(score;5)") << "the start scene's first command";
  EXPECT_EQ(trace.front().source, "cut");
}

TEST_F(Driver, TraceCanBeLeftOffAndAwaitingACommandTurnsItOn) {
  start(/*tracing=*/false);
  EXPECT_TRUE(st().scriptrun.trace.empty());
  // With tracing off, the awaited command turns tracing on, so it is the only entry afterwards.
  EXPECT_TRUE(h().rununtiltraced("setstring(late;yes)"));
  EXPECT_EQ(st().scriptrun.trace.size(), 1u);
}

TEST_F(Driver, RunUntilTracedWaitsForTheCommand) {
  ASSERT_TRUE(h().rununtiltraced("setstring(late;yes)"));
  // wait(1) puts 50 ticks between the two commands, so the game runs 50 ticks a second.
  EXPECT_EQ(tickof("setstring(late;yes)") - tickof("setnum(score;5)"), 50) << "a second's wait";
  EXPECT_EQ(st().scriptrun.trace.back().command, "setstring(late;yes)")
      << "it stopped at the frame the command ran in";
}

// A full command must match exactly, case included; a bare name matches in any case; a prefix or
// different arguments never match.
TEST_F(Driver, RunUntilTracedMatchesAWholeCommandOrANameInAnyCase) {
  struct Case {
    const char* wanted;
    bool runs;
  } cases[] = {{"setstring(late;yes)", true},
               {"SetString", true},
               {"setstring(late;no)", false},
               {"setstr", false},
               {"SETSTRING(late;yes)", false}};
  for (const Case& c : cases) {
    // Restarts for each case because a command that has already run is not matched again; 200
    // frames is 100 ticks, past the 50-tick wait.
    start();
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(h().rununtiltraced(c.wanted, 200), c.runs);
  }
}

TEST_F(Driver, RunUntilTracedCountsOnlyWhatRunsFromTheCallOnAndStopsAtItsLimit) {
  ASSERT_GE(tickof("setnum(score;5)"), 0);
  unsigned long long before = h().tickstotal();
  // setnum(score;5) ran during start, before this call, so the call never sees it and uses up its
  // whole limit.
  EXPECT_FALSE(h().rununtiltraced("setnum(score;5)", 100)) << "it ran before the call";
  // 100 frames made 50 ticks: one tick for every two 10 ms frames.
  EXPECT_EQ(h().tickstotal() - before, 50u) << "100 frames of 10 ms ran";
}

// ---- Keys ------------------------------------------------------------------------------------

TEST_F(Driver, KeyPressReachesTheScriptsOnceWhileTheKeyRepeats) {
  // First press; the loop below adds a second, since repeats without a release do not count, and
  // the key down after keyup makes the third.
  h().presskey('A');
  ASSERT_TRUE(h().rununtiltraced("setnum(presses;+1)", 10));
  // The keyboard repeating a key held down presses it once, until it is released.
  for (int repeat = 0; repeat < 5; ++repeat) {
    h().keydown('A');
    h().ticks(2);
  }
  h().keyup('A');
  h().keydown('A');
  h().ticks(5);
  EXPECT_EQ(number("presses"), 3);
  h().keyup('A');
  h().ticks(5);
  EXPECT_EQ(number("presses"), 3);
}

TEST_F(Driver, KeyHeldCountsUntilItIsReleased) {
  // 32 is the SPACE that if_keypressed tests, so held grows once for each of the 10 ticks the key
  // stays down.
  h().keydown(32);
  h().ticks(10);
  h().keyup(32);
  h().ticks(10);
  EXPECT_EQ(number("held"), 10) << "one a tick while held, none once released";
}

TEST_F(Driver, TheDeveloperKeyNeverEntersTheKeyTable) {
  // Key 187 stays out of the key table while B, sent in the same frame, is marked held.
  h().keydown(187);
  h().keydown('B');
  h().frame();
  EXPECT_EQ(st().keytable[187].held, 0);
  EXPECT_EQ(st().keytable[187].pressed, 0);
  EXPECT_EQ(st().keytable['B'].held, 1);
}

TEST_F(Driver, InputWhileTheGameLoadsLeavesTheGameAlone) {
  start(true, /*intogame=*/false);
  // The room is marked shown, so only the unfinished load can be what keeps the key and the click
  // away.
  st().fadestate = "voll";
  h().keydown('B');
  ASSERT_TRUE(h().click({100, 50}));
  h().frame();
  EXPECT_NE(st().gamestate, "ingame");
  EXPECT_TRUE(h().window.pending.empty()) << "taken from the window";
  EXPECT_EQ(st().keytable['B'].held, 0);
  EXPECT_EQ(st().mousepos, (eng::point{0, 0}));
}

TEST_F(Driver, EnterBackspaceAndEscAlsoTypeTheirCharacters) {
  // 8, 13 and 27 each add a character event carrying the key code itself; a letter key gives only
  // the key-down.
  for (int key : {8, 13, 27, int('A')}) {
    h().window.pending.clear();
    h().keydown(key);
    std::vector<plat::WindowEvent> got = pending();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].kind, EventKind::keyDown);
    EXPECT_EQ(got[0].key, key);
    if (key == 'A') {
      EXPECT_EQ(got.size(), 1u);
    } else {
      ASSERT_EQ(got.size(), 2u) << key;
      EXPECT_EQ(got[1].kind, EventKind::character);
      EXPECT_EQ(got[1].character, char32_t(key));
    }
  }
}

// ---- Typed text ------------------------------------------------------------------------------

TEST_F(Driver, TypedTextIsOneCharacterEventPerCodePoint) {
  h().type("Z\xC3\xBCr \xE2\x82\xAC\xF0\x9F\x98\x80\xFF");  // Zür €, an emoji, a bad byte
  std::vector<char32_t> got;
  for (const plat::WindowEvent& e : pending()) {
    EXPECT_EQ(e.kind, EventKind::character);
    got.push_back(e.character);
  }
  // The trailing 0xFF byte is no valid UTF-8 and becomes the replacement character U+FFFD.
  EXPECT_EQ(got, (std::vector<char32_t>{U'Z', U'\u00FC', U'r', U' ', U'\u20AC', U'\U0001F600',
                                        U'\uFFFD'}));
  // A new console line after the frame would mean the characters caused a fault.
  size_t lines = st().konsole.liste.size();
  h().frame();
  EXPECT_TRUE(h().window.pending.empty()) << "passed on";
  EXPECT_EQ(st().konsole.liste.size(), lines) << "and taken without a fault";
}

// ---- The mouse -------------------------------------------------------------------------------

struct MoveCase {
  const char* name;
  eng::point game;
  int windowx, windowy;  // where the window shows it
};

// Lets gtest print the case by its name rather than its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MouseMove : public Driver, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MouseMove, GamePixelGoesThroughTheLayoutAndBack) {
  const MoveCase& c = GetParam();
  ASSERT_TRUE(h().moveto(c.game));
  std::vector<plat::WindowEvent> got = pending();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, EventKind::mouseMove);
  EXPECT_EQ(got[0].x, c.windowx);
  EXPECT_EQ(got[0].y, c.windowy);
  EXPECT_EQ(got[0].shift, 0u);
  h().frame();
  EXPECT_EQ(st().mousepos, c.game) << "the game knows where the mouse stands";
}

// Window x = 240 + 2.25 gx and y = 2.25 gy, halves to even: 110 gives 247.5, so 248 + 240 = 488;
// 639 gives 1437.75, so 1678; 640 reaches the picture's edge at 1680.
INSTANTIATE_TEST_SUITE_P(Driver, MouseMove,
                         ::testing::Values(MoveCase{"topleft", {0, 0}, 240, 0},
                                           // 50 x 2.25 = 112.5: halves go to the even neighbour.
                                           MoveCase{"halfdown", {100, 50}, 465, 112},
                                           MoveCase{"halfup", {110, 30}, 488, 68},
                                           MoveCase{"bottomright", {639, 479}, 1678, 1078},
                                           MoveCase{"corner", {640, 480}, 1680, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
  const char* name;
  MouseButton button;
  const char* buttonname;
  // The shift-state flag the window reports while this button is held.
  unsigned bit;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class MouseButtons : public Driver, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MouseButtons, PressMovesFirstAndReleaseWhereverItIs) {
  const ButtonCase& c = GetParam();
  // Pressing at a point the pointer is not at first sends a move there; the release at (200, 100)
  // maps to (690, 225).
  ASSERT_TRUE(h().press({100, 50}, c.button, plat::shiftCtrl));
  ASSERT_TRUE(h().release({200, 100}, c.button));
  std::vector<plat::WindowEvent> got = pending();
  ASSERT_EQ(got.size(), 4u);
  auto expect = [&](int i, EventKind kind, const char* button, unsigned shift, int x, int y) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].kind, kind);
    EXPECT_EQ(got[i].button, button);
    EXPECT_EQ(got[i].shift, shift);
    EXPECT_EQ(got[i].x, x);
    EXPECT_EQ(got[i].y, y);
  };
  expect(0, EventKind::mouseMove, "", plat::shiftCtrl, 465, 112);
  expect(1, EventKind::mouseDown, c.buttonname, plat::shiftCtrl | c.bit, 465, 112);
  // The drag move carries only the held button's bit, not shift and ctrl.
  expect(2, EventKind::mouseMove, "", c.bit, 690, 225);  // dragged with the button held
  expect(3, EventKind::mouseUp, c.buttonname, 0, 690, 225);
  h().frame();
  EXPECT_TRUE(h().window.pending.empty());
  EXPECT_EQ(st().mousepos, (eng::point{200, 100}));
}

TEST_P(MouseButtons, PressReachesTheMouseWhereThePointerAlreadyStands) {
  const ButtonCase& c = GetParam();
  st().fadestate = "voll";  // the room is shown: the mouse takes presses
  ASSERT_TRUE(h().moveto({100, 50}));
  h().frame();
  // Cleared so the next frame proves the press alone brings the position, as no move event is
  // sent.
  st().mousepos = {0, 0};
  ASSERT_TRUE(h().click({100, 50}, c.button));
  std::vector<plat::WindowEvent> got = pending();
  ASSERT_EQ(got.size(), 2u) << "no move: the pointer is there";
  EXPECT_EQ(got[0].kind, EventKind::mouseDown);
  EXPECT_EQ(got[1].kind, EventKind::mouseUp);
  h().frame();
  EXPECT_EQ(st().mousepos, (eng::point{100, 50})) << "the press came with its window position";
}

INSTANTIATE_TEST_SUITE_P(
    Driver, MouseButtons,
    ::testing::Values(ButtonCase{"left", MouseButton::left, "mbleft", plat::shiftLeft},
                      ButtonCase{"right", MouseButton::right, "mbright", plat::shiftRight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driver, PointerFollowsTheCursorTheGameMoves) {
  ASSERT_TRUE(h().moveto({100, 50}));
  h().frame();
  // Moving the cursor from a script queues a window move, so the driver's idea of the pointer
  // follows it: a click there needs no move, and a click back at (100, 50) needs one.
  eng::docommand("setnum(mousex;200)");  // the system cursor goes to (200, 50)
  ASSERT_EQ(pending().size(), 1u) << "the warp arrives as a move, as from a real window";
  EXPECT_EQ(pending().front().kind, plat::EventKind::mouseMove);
  h().window.pending.clear();
  ASSERT_TRUE(h().click({200, 50}));
  EXPECT_EQ(pending().size(), 2u) << "it stands there already";
  h().window.pending.clear();
  ASSERT_TRUE(h().click({100, 50}));
  EXPECT_EQ(pending().size(), 3u) << "it moves back first";
}

TEST_F(Driver, WithoutALayoutNothingIsInjected) {
  // With an empty view rectangle no game point can be mapped to the window, so moveto and click
  // report false and queue nothing.
  st().viewrect = {};
  EXPECT_FALSE(h().moveto({1, 1}));
  EXPECT_FALSE(h().click({1, 1}));
  EXPECT_TRUE(h().window.pending.empty());
}

}  // namespace
