// The keyboard: the developer gesture counted by the tick, the developer mode's speed, pause
// and debug keys, the console toggle, Esc in a cutscene, in the console, in a text entry and in
// play, and the key table the scripts test.
#include <cmath>

#include "input/console.h"
#include "keyfixture.h"
#include "platform/doubles/fakeclock.h"
#include "platform/registry.h"
#include "shell/tick.h"
#include "support/casename.h"

namespace keytest {
namespace {

using testing_support::NameFrom;

// The fixture points plat::services().clock at a fake clock so that each tick() advances game time
// by 20 before processgame runs. SetUp also puts the game in room 1, fills cursor columns 1..106,
// sets the main cursor and leaves no pending walk target ({-1, -1}).
class Keyboard : public KeyTest {
 protected:
  void SetUp() override {
    KeyTest::SetUp();
    plat::services().clock = &clock;
    eng::Engine& e = s();
    e.currentroom = 1;
    for (int32_t k = 1; k <= 106; ++k) e.cursorcolumns[k] = 1;
    e.maincursor = {0, 1};
    e.pendingwalkto = {-1, -1};
    e.cutmode.position = {0, 1};
  }
  // The developer gesture is counted by processgame, so a hold lasts as many ticks as run between
  // keydown and keyup.
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.advance(20);
      eng::processgame();
    }
  }
  // The developer key held for n ticks of the game and released.
  void holddeveloperkey(int ticks) {
    eng::keydown(eng::kDeveloperkey);
    tick(ticks);
    eng::keyup(eng::kDeveloperkey);
  }
  // Sets devmode directly, without going through the gesture.
  void developermode() { s().devmode = true; }

  plat::FakeClock clock{1000000};
};

// ---- The developer gesture ---------------------------------------------------------------------

struct GestureCase {
  std::string name;
  int ticks;
  // Whether the hold turns devmode on.
  bool unlocks;
};

class Gesture : public Keyboard, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(Gesture, TheKeyMustBeHeldLongerThan64Ticks) {
  // A hold of n ticks turns devmode on only for n of 65 or more. After the release, the gesture's
  // flag and the key's held and pressed entries are all 0, so the key never reaches the scripts.
  holddeveloperkey(GetParam().ticks);
  EXPECT_EQ(s().devmode, GetParam().unlocks);
  EXPECT_FALSE(s().devkeyheld);
  EXPECT_EQ(s().keytable[eng::kDeveloperkey].held, 0);
  EXPECT_EQ(s().keytable[eng::kDeveloperkey].pressed, 0);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, Gesture,
                         ::testing::Values(GestureCase{"short", 10, false},
                                           GestureCase{"one tick too early", 64, false},
                                           GestureCase{"just long enough", 65, true},
                                           GestureCase{"long", 200, true}),
                         NameFrom<&GestureCase::name>{});

TEST_F(Keyboard, AnEarlyReleaseStartsTheCountAgain) {
  holddeveloperkey(60);
  tick(3);
  // A release after 60 ticks drops the count, so a 10-tick hold after 3 idle ticks falls short. A
  // single hold of 65 unlocks and leaves devkeyticks back at 0.
  holddeveloperkey(10);
  EXPECT_FALSE(s().devmode) << "70 ticks in two holds are not one hold of 65";
  holddeveloperkey(65);
  EXPECT_TRUE(s().devmode);
  EXPECT_EQ(s().devkeyticks, 0);
}

TEST_F(Keyboard, InDeveloperModeTheKeyTogglesTheConsoleAndNeverEntersTheTable) {
  developermode();
  s().konsole.pos = 2;
  s().konsole.scrollpos = 4;
  // In developer mode each press of the key opens or closes the console; while it is open, input
  // is blocked and the mouse hidden. Closing with this key resets pos and scrollpos, unlike Esc.
  press(eng::kDeveloperkey);
  EXPECT_TRUE(s().konsole.active);
  EXPECT_TRUE(s().inputblocked);
  EXPECT_FALSE(s().mousevisible);
  press(eng::kDeveloperkey);
  EXPECT_FALSE(s().konsole.active);
  EXPECT_FALSE(s().inputblocked);
  EXPECT_TRUE(s().mousevisible);
  EXPECT_EQ(s().konsole.pos, 0) << "closed with the key: positions reset";
  EXPECT_EQ(s().konsole.scrollpos, 0);
  EXPECT_EQ(s().keytable[eng::kDeveloperkey].pressed, 0);
  EXPECT_FALSE(s().devkeyheld) << "the gesture is over";
}

TEST_F(Keyboard, EscClosesTheConsoleKeepingItsPositionsAndDoesNothingElse) {
  developermode();
  eng::openconsole();
  s().konsole.pos = 2;
  s().konsole.scrollpos = 4;
  // Esc does only the closing: positions stay, no menu opens and the key table never sees it.
  eng::keydown(kEsc);
  EXPECT_FALSE(s().konsole.active);
  EXPECT_EQ(s().konsole.pos, 2);
  EXPECT_EQ(s().konsole.scrollpos, 4);
  EXPECT_FALSE(s().menuopen) << "the same Esc opens no menu";
  EXPECT_EQ(s().keytable[kEsc].pressed, 0) << "nor reaches the scripts";
}

// The character Esc types comes after the key closed the console: it is not the answer to the
// menu's question that waits under the console.
TEST_F(Keyboard, TheEscThatClosesTheConsoleAnswersNoQuestion) {
  developermode();
  eng::Engine& e = s();
  e.menuopen = true;
  e.menufadein = true;
  e.menuconfirm = true;
  e.menuhover = "new";
  eng::openconsole();
  // The first Esc only closes the console; the menu's confirm question stays open until the second
  // Esc.
  press(kEsc);
  EXPECT_FALSE(e.konsole.active);
  EXPECT_TRUE(e.menuconfirm) << "the question is still asked";
  press(kEsc);
  EXPECT_FALSE(e.menuconfirm) << "the next Esc answers no";
  EXPECT_TRUE(e.menuopen);
}

TEST_F(Keyboard, TheCharacterTheDeveloperKeyTypesNeverReachesTheConsole) {
  developermode();
  eng::keydown(eng::kDeveloperkey);
  // The character typed with the developer key arrives while that key is down and is dropped. Once
  // the console is open, the same character typed with another key is kept, giving "a=".
  eng::keypress(U'=');  // what a US layout makes of it
  eng::keyup(eng::kDeveloperkey);
  ASSERT_TRUE(s().konsole.active);
  eng::keydown('A');
  eng::keypress(U'a');
  eng::keyup('A');
  eng::keypress(U'=');  // typed with another key
  EXPECT_EQ(s().konsole.zeile, "a=");
}

TEST_F(Keyboard, KeysTypedIntoTheConsoleStayOutOfTheKeyTable) {
  developermode();
  eng::openconsole();
  eng::keydown('B');
  // While the console is open, a keydown leaves the key table untouched.
  EXPECT_EQ(s().keytable['B'].pressed, 0);
}

// ---- Game speed --------------------------------------------------------------------------------

TEST_F(Keyboard, NumpadPlusAndMinusStepTheSpeedBetweenOneAndThree) {
  // 107 is numpad plus and 109 numpad minus; outside developer mode they change nothing. Each
  // press steps gamespeed by 0.1, from 1.0 to 3.0 in twenty steps, stopping at both ends, and the
  // open console does not stop them.
  press(107);
  EXPECT_EQ(s().gamespeed, 1.0) << "only in developer mode";
  developermode();
  for (int i = 0; i < 25; ++i) press(107);
  EXPECT_NEAR(s().gamespeed, 3.0, 0.05) << "twenty steps reach the top, five more do nothing";
  const double top = s().gamespeed;
  press(107);
  EXPECT_EQ(s().gamespeed, top);
  eng::openconsole();
  press(109);
  EXPECT_NEAR(s().gamespeed, top - 0.1, 1e-9) << "the console open too";
  for (int i = 0; i < 30; ++i) press(109);
  EXPECT_NEAR(s().gamespeed, 1.0, 0.05);
  EXPECT_GT(s().gamespeed, 0.95) << "never below normal";
}

// ---- Keys on release ---------------------------------------------------------------------------

TEST_F(Keyboard, F11AndPauseToggleOnReleaseInDeveloperModeOnly) {
  // F11 (122) toggles debuginfo and Pause (19) toggles paused, both on keyup and only in developer
  // mode.
  press(122);
  press(19);
  EXPECT_FALSE(s().debuginfo);
  EXPECT_FALSE(s().paused);
  developermode();
  eng::keydown(122);
  EXPECT_FALSE(s().debuginfo) << "not on the way down";
  eng::keyup(122);
  EXPECT_TRUE(s().debuginfo);
  press(19);
  EXPECT_TRUE(s().paused);
  press(19);
  EXPECT_FALSE(s().paused);
}

TEST_F(Keyboard, DebugPageKeys) {
  developermode();
  press(122);
  struct Step {
    int key;
    bool more;
    int32_t view, page;
  } steps[] = {{'N', true, 1, 2}, {'N', true, 1, 3},  {'N', false, 1, 1}, {'3', true, 3, 1},
               {'N', true, 3, 2}, {'2', false, 2, 1}, {'1', false, 1, 1}};
  // With the debug info shown, N steps to the next page while debugmore is set and goes back to
  // page 1 when it is not. A digit picks that view on page 1. Once F11 closes the debug info, the
  // page takes no keys.
  for (const Step& st : steps) {
    s().debugmore = st.more;
    press(st.key);
    EXPECT_EQ(s().debugview, st.view) << char(st.key);
    EXPECT_EQ(s().debugpage, st.page) << char(st.key);
  }
  press(122);
  press('3');
  EXPECT_EQ(s().debugview, 1) << "the page closed takes no page keys";
}

// ---- Esc ---------------------------------------------------------------------------------------

TEST_F(Keyboard, EscInACutsceneSkipsItAndStopsAVideo) {
  eng::Engine& e = s();
  e.cutmode.incutscene = true;
  e.actionwait = 40;
  e.offspeechtime = 30;
  e.roomchars[3].instance = "anna";
  e.roomchars[3].speaktime = 50;
  e.videoticks = 100;
  e.moviewaitflag = true;
  // In a cutscene, Esc sets jumpover and zeroes actionwait, offspeechtime and the speaking
  // character's speaktime. It also stops the video with stopavi() and clears moviewaitflag, and it
  // still enters the key table.
  eng::keydown(kEsc);
  EXPECT_TRUE(e.cutmode.jumpover);
  EXPECT_EQ(e.actionwait, 0);
  EXPECT_EQ(e.offspeechtime, 0);
  EXPECT_EQ(e.roomchars[3].speaktime, 0);
  EXPECT_EQ(traced(), (Lines{"stopavi()"}));
  EXPECT_FALSE(e.moviewaitflag);
  EXPECT_FALSE(e.menuopen) << "a cutscene is skipped, not left for the menu";
  EXPECT_EQ(e.keytable[kEsc].pressed, 1) << "the scripts see it";
}

TEST_F(Keyboard, EscInPlayOpensTheMenu) {
  // Outside a cutscene Esc opens the menu; with no video running, no command is traced.
  eng::keydown(kEsc);
  EXPECT_TRUE(s().menuopen);
  EXPECT_FALSE(s().cutmode.jumpover);
  EXPECT_TRUE(traced().empty()) << "no video plays: nothing to stop";
}

TEST_F(Keyboard, EscInATextEntryRestoresTheTextAndOpensNoMenu) {
  eng::docommand("setstring(name;Mira)");
  eng::docommand("entertext(name)");
  type("Bob");
  // Esc ends the entry and restores the value the variable held before it, "Mira", opening no menu
  // and leaving nothing in the key table.
  press(kEsc);
  EXPECT_EQ(var("name"), "Mira");
  EXPECT_FALSE(s().entertext.active);
  EXPECT_FALSE(s().menuopen);
  EXPECT_EQ(s().keytable[kEsc].pressed, 0);
}

// ---- The key table -----------------------------------------------------------------------------

TEST_F(Keyboard, ARepeatingKeyIsPressedOnceUntilReleased) {
  eng::keydown('A');
  s().keytable['A'].pressed = 0;  // a script took it
  // A second keydown while the key is held counts as the keyboard repeating, so pressed, once a
  // script has taken it, stays 0. After keyup, a new keydown sets pressed to 1 and timer to 10.
  eng::keydown('A');              // the keyboard repeating
  EXPECT_EQ(s().keytable['A'].pressed, 0);
  EXPECT_EQ(s().keytable['A'].held, 1);
  eng::keyup('A');
  EXPECT_EQ(s().keytable['A'].held, 0);
  eng::keydown('A');
  EXPECT_EQ(s().keytable['A'].pressed, 1);
  EXPECT_EQ(s().keytable['A'].timer, 10);
}

TEST_F(Keyboard, NothingHappensOutsideTheGame) {
  // With gamestate kLoading every key is ignored, even with devmode on.
  s().gamestate = eng::kLoading;
  s().devmode = true;
  press(eng::kDeveloperkey);
  press(kEsc);
  press(107);
  EXPECT_FALSE(s().konsole.active);
  EXPECT_FALSE(s().menuopen);
  EXPECT_EQ(s().gamespeed, 1.0);
  EXPECT_EQ(s().keytable[kEsc].held, 0);
}

}  // namespace
}  // namespace keytest
