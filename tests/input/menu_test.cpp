// The built-in menu: Esc opens and closes it, the entry and the yes/no answer under the mouse
// (every bound inclusive), clicks on the entries, the slot names typed and their file
// "saves.ini", and the menu room of games that bring their own.
#include "input/menu.h"

#include <ostream>

#include "gamefiles/savegame.h"
#include "input/mouse.h"
#include "keyfixture.h"
#include "platform/doubles/fakeclock.h"
#include "platform/frametimer.h"
#include "platform/registry.h"
#include "support/casename.h"

namespace keytest {
namespace {

using testing_support::NameFrom;

class Menu : public KeyTest {
 protected:
  void SetUp() override {
    KeyTest::SetUp();
    // Window pixels equal game pixels under this rect, so the offsets the click helpers add to
    // window coordinates land on the same game pixels.
    s().viewrect = {0, 0, 640, 480};  // the window shows the game 1:1
  }
  // An ASSERT in a void helper only returns from the helper, so a caller whose menu fails to open
  // goes on and fails at its next check.
  void openmenu() {
    eng::keydown(kEsc);
    ASSERT_TRUE(s().menuopen);
  }
  // The command the menu ran, without those that command ran in turn.
  Lines menucommands() {
    // traced() is taken whole and cut to its first line: {"restart()", "..."} becomes
    // {"restart()"}, and an empty trace stays empty.
    Lines ran = traced();
    if (ran.size() > 1) ran.resize(1);
    return ran;
  }
  // The mouse to panel pixel (x, y) (the panel's corner is at (200, 120)) and pressed there.
  void clickpanel(int x, int y) {
    // The move comes first so the hovered entry is updated before the press acts on it. For
    // example, clickpanel(200, 30) presses at window (400, 150), inside LOAD.
    eng::mousemove(0, 200 + x, 120 + y);
    eng::mousedown("mbleft", 0, 200 + x, 120 + y);
  }
  // The mouse to (x, y) from the middle of the screen and pressed there.
  void clickbox(int x, int y) {
    eng::mousemove(0, 320 + x, 240 + y);
    eng::mousedown("mbleft", 0, 320 + x, 240 + y);
  }
};

struct HoverCase {
  std::string name;
  eng::point at;  // in panel coordinates
  // The slot cases fit rows that are fontheight tall and start at panel y 4. At 16, y 40 gives
  // (40-4)/16 = 2 full rows, so slot 3. At 18, y 177 gives 9 full rows, so slot 10. At 16, y 170
  // gives row 11, which is no slot.
  int32_t fontheight;
  // Whether the text on/off entry is offered at all.
  bool textoption;
  std::string hover;
};

class MenuHover : public Menu, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(MenuHover, EntryUnderTheMouse) {
  const HoverCase& c = GetParam();
  s().systemfontheight = c.fontheight;
  s().showtextoption = c.textoption;
  openmenu();
  eng::mousemove(0, 200 + c.at.X, 120 + c.at.Y);
  EXPECT_EQ(s().menuhover, c.hover);
}

// Every bound is inclusive. LOAD covers panel x 181..229 and y 21..39, so x 180 and y 40 fall just
// outside it.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuHover,
    ::testing::Values(HoverCase{"load top left", {181, 21}, 16, false, "load"},
                      HoverCase{"load bottom right", {229, 39}, 16, false, "load"},
                      HoverCase{"left of load", {180, 21}, 16, false, ""},
                      HoverCase{"below load", {229, 40}, 16, false, ""},
                      HoverCase{"save", {181, 51}, 16, false, "save"},
                      HoverCase{"new", {229, 119}, 16, false, "new"},
                      HoverCase{"quit", {181, 131}, 16, false, "quit"},
                      HoverCase{"first slot", {1, 4}, 16, false, "slot1"},
                      HoverCase{"left of the slots", {0, 4}, 16, false, ""},
                      HoverCase{"above the slots", {1, 3}, 16, false, ""},
                      HoverCase{"slot by row", {169, 40}, 16, false, "slot3"},
                      HoverCase{"last slot", {169, 177}, 18, false, "slot10"},
                      HoverCase{"rows past the tenth slot", {20, 170}, 16, false, ""},
                      HoverCase{"text speed", {1, 181}, 16, false, "textspeed"},
                      HoverCase{"text speed bottom", {239, 209}, 16, false, "textspeed"},
                      HoverCase{"text on off", {239, 239}, 16, true, "textonoff"},
                      HoverCase{"text on off not offered", {100, 220}, 16, false, ""}),
    NameFrom<&HoverCase::name>{});

struct AnswerCase {
  std::string name;
  eng::point at;  // from the middle of the screen
  std::string answer;
};

class YesNoHover : public Menu, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(YesNoHover, AnswerUnderTheMouse) {
  openmenu();
  // The yes/no box for QUIT is raised by setting the state directly rather than by a click, so
  // only the move over the box is tested.
  s().menuconfirm = true;
  s().menuhover = "quit";
  eng::mousemove(0, 320 + GetParam().at.X, 240 + GetParam().at.Y);
  EXPECT_EQ(s().yesnohover, GetParam().answer);
  EXPECT_EQ(s().menuhover, "quit") << "the question stays";
}

// From the middle of the screen, yes spans x -31..-11 and no spans x -10..9, both over y 3..23.
INSTANTIATE_TEST_SUITE_P(Menu, YesNoHover,
                         ::testing::Values(AnswerCase{"yes top left", {-31, 3}, "yes"},
                                           AnswerCase{"yes bottom right", {-11, 23}, "yes"},
                                           AnswerCase{"no left", {-10, 3}, "no"},
                                           AnswerCase{"no bottom right", {9, 23}, "no"},
                                           AnswerCase{"left of yes", {-32, 10}, ""},
                                           AnswerCase{"right of no", {10, 10}, ""},
                                           AnswerCase{"above", {0, 2}, ""},
                                           AnswerCase{"below", {0, 24}, ""}),
                         NameFrom<&AnswerCase::name>{});

TEST_F(Menu, EscOpensReadingTheSlotNamesAndClosesWithAFade) {
  // The names file is rewritten before Esc because opening the menu reads it.
  slotfile("alpha\r\nbeta\r\n");
  openmenu();
  EXPECT_TRUE(s().menufadein);
  EXPECT_EQ(s().menufadepos, 0);
  // Slot names are indexed from 1, so slot 1 is slotnames[1].
  EXPECT_EQ(s().slotnames[1], "alpha");
  EXPECT_EQ(s().slotnames[2], "beta");
  EXPECT_EQ(s().slotnames[3], "") << "a short file leaves the rest empty";
  // A second Esc only turns the fade around; menuopen stays true until the ticks have faded the
  // menu out.
  eng::keydown(kEsc);
  EXPECT_TRUE(s().menuopen) << "the tick fades it out first";
  EXPECT_FALSE(s().menufadein);
}

TEST_F(Menu, EscOpensNothingWhileTheGameIsNotReady) {
  struct Case {
    const char* name;
    void (*set)(eng::Engine&);
  } cases[] = {
      {"room fading", [](eng::Engine& e) { e.fadestate = eng::kFadeIn; }},
      {"dialogue choosing",
       [](eng::Engine& e) {
         e.textmode.intextscene = true;
         e.textmode.phase = 3;
       }},
      {"menu disabled", [](eng::Engine& e) { e.menuenabled = false; }},
  };
  for (const Case& c : cases) {
    // SetUp is run again so each case starts from the fixture's settings rather than from the
    // previous case's change.
    SetUp();
    c.set(s());
    eng::keydown(kEsc);
    EXPECT_FALSE(s().menuopen) << c.name;
  }
  SetUp();
  s().textmode.intextscene = true;
  // Phase 2 is let through while phase 3 blocks the menu, as the case names and messages describe.
  s().textmode.phase = 2;
  eng::keydown(kEsc);
  EXPECT_TRUE(s().menuopen) << "the rows are shown: the menu may open";
}

// The mouse stood on an entry before Esc: the menu opens with that entry hovered, so a click
// there acts without a move first; elsewhere nothing is hovered.
TEST_F(Menu, OpensWithTheEntryUnderTheStillMouse) {
  // Window (400, 180) is panel (200, 60), the same point clickpanel(200, 60) uses for SAVE.
  eng::mousemove(0, 200 + 200, 120 + 60);  // SAVE, while the menu is closed
  openmenu();
  EXPECT_EQ(s().menuhover, "save");
  // No move precedes this press, so only the hover set when the menu opened can make it act.
  eng::mousedown("mbleft", 0, 200 + 200, 120 + 60);
  EXPECT_FALSE(s().menuopen);
  EXPECT_EQ(menucommands(), (Lines{"savegame(1)"}));

  // A stale hover is planted here; with the mouse at (10, 10), outside the panel, opening must
  // clear it.
  s().menuhover = "new";  // left from before
  eng::mousemove(0, 10, 10);
  openmenu();
  EXPECT_EQ(s().menuhover, "");
}

TEST_F(Menu, TextSpeedCyclesFourThreeTwo) {
  openmenu();
  // Panel (100, 190) lies in the text speed band (y 181..209). The first click gives 2, so the
  // level starts at 3, and the cycle runs 4, 3, 2.
  const int32_t seen[] = {2, 4, 3, 2};
  for (int32_t want : seen) {
    clickpanel(100, 190);
    EXPECT_EQ(s().textspeedlevel, want);
  }
  EXPECT_TRUE(s().menuopen);
}

TEST_F(Menu, TextOnOffAndSlotChoice) {
  s().showtextoption = true;
  openmenu();
  clickpanel(100, 220);
  EXPECT_FALSE(s().showtext);
  // y = 16*4+5 = 69, and (69-4)/16 = 4 full rows, so slot 5.
  clickpanel(50, 16 * 4 + 5);
  EXPECT_EQ(s().saveslot, 5);
}

TEST_F(Menu, LoadingAnEmptySlotClosesTheMenuAndWritesTheNames) {
  openmenu();
  s().saveslot = 3;
  // Typed characters go to the chosen slot, so slot 3 becomes "save3x".
  type("x");
  clickpanel(200, 30);
  EXPECT_FALSE(s().menuopen);
  EXPECT_TRUE(traced().empty()) << "no save file: nothing is loaded";
  // The names are written even though there was nothing to load.
  EXPECT_EQ(slotfile(),
            "save1\r\nsave2\r\nsave3x\r\nsave4\r\nsave5\r\nsave6\r\nsave7\r\nsave8\r\n"
            "save9\r\nsave10\r\n");
}

// Only a slot whose save reads whole is asked for, alone: a damaged one asks for nothing.
TEST_F(Menu, LoadingAndSavingGoThroughTheCommands) {
  // The save file name carries the slot in three digits. The single byte "x" is not a whole save.
  home.write("saves/save.010", "x");
  openmenu();
  s().saveslot = 10;
  clickpanel(200, 30);
  EXPECT_FALSE(s().menuopen);
  EXPECT_TRUE(traced().empty()) << "a damaged save: nothing is asked";
  openmenu();
  s().saveslot = 2;
  clickpanel(200, 60);
  EXPECT_FALSE(s().menuopen);
  EXPECT_EQ(traced().back(), "savegame(2)");
  // A real save for slot 10, so the same LOAD click now asks for loadgame(10).
  ASSERT_TRUE(eng::writesavegame(10));
  openmenu();
  s().saveslot = 10;
  clickpanel(200, 30);
  EXPECT_EQ(traced().back(), "loadgame(10)");
  EXPECT_EQ(s().queuedcommand, eng::kQueuedLoad) << "the slot's load waits for the fade-out";
  EXPECT_EQ(s().pendingloadslot, 10);
}

TEST_F(Menu, SlotNamesTakeFifteenLettersDigitsAndBlanks) {
  openmenu();
  s().saveslot = 1;
  // Five backspaces erase "save1". The sixth, on an empty name, leaves it empty.
  for (int i = 0; i < 5; ++i) press(kBackspace);
  press(kBackspace);  // on an empty name
  EXPECT_EQ(s().slotnames[1], "");
  // Of "Ab 1-_;!ü", only letters, digits and blanks are kept, so "-_;!" and the two-byte ü are
  // dropped.
  type("Ab 1-_;!\xC3\xBC");
  EXPECT_EQ(s().slotnames[1], "Ab 1");
  // "Ab 1" already holds 4 characters, so only 11 more fit: "abcdefghijk".
  type("abcdefghijklmnop");
  EXPECT_EQ(s().slotnames[1], "Ab 1abcdefghijk") << "fifteen characters";
}

TEST_F(Menu, NamesTypedAndLeftWithEscAreLost) {
  openmenu();
  type("zz");
  eng::keydown(kEsc);
  // Stands in for the ticks that would end the fade-out.
  s().menuopen = false;  // faded out
  openmenu();
  // Reopening rereads the file, and the file was never written after "zz" was typed.
  EXPECT_EQ(s().slotnames[1], "save1");
}

// One answer to the yes/no box, clicked on the box or typed: a typed answer does what the click
// does.
struct BoxAnswerCase {
  std::string name;
  std::string entry;  // "new" or "quit"
  // When key is non-zero, the box point is ignored.
  char32_t key;       // the character typed; 0: clicked at `box`
  eng::point box;     // from the middle of the screen
  Lines ran;
  // Whether the names file was written; the test detects this by the typed "q" after "save1".
  bool written;
  bool stayopen;  // the menu is still open after the answer
};
void PrintTo(const BoxAnswerCase& c, std::ostream* os) { *os << c.name; }

class Answer : public Menu, public ::testing::WithParamInterface<BoxAnswerCase> {};

TEST_P(Answer, ClickedOrTyped) {
  const BoxAnswerCase& c = GetParam();
  openmenu();
  type("q");
  // NEW is at panel y 110 and QUIT at y 140, inside their hover bands (new ends at y 119, quit
  // starts at y 131).
  clickpanel(200, c.entry == "new" ? 110 : 140);
  ASSERT_TRUE(s().menuconfirm);
  if (c.key != 0)
    eng::keypress(c.key);
  else
    clickbox(c.box.X, c.box.Y);
  EXPECT_FALSE(s().menuconfirm);
  EXPECT_EQ(s().menuopen, c.stayopen);
  EXPECT_EQ(menucommands(), c.ran);
  EXPECT_EQ(slotfile().starts_with("save1q"), c.written);
}

// kYes falls inside yes (x -31..-11) and kNo inside no (x -10..9), both at y 10. kTyped is never
// used as a point.
constexpr eng::point kYes{-20, 10}, kNo{0, 10}, kTyped{0, 0};

// In these cases a yes to QUIT runs quit() but leaves the menu open, while a yes to NEW closes it.
// A typed character 27 answers no, just like n.
INSTANTIATE_TEST_SUITE_P(
    Menu, Answer,
    ::testing::Values(
        BoxAnswerCase{"clicked yes to new", "new", 0, kYes, {"restart()"}, true, false},
        BoxAnswerCase{"y is yes to new", "new", U'y', kTyped, {"restart()"}, true, false},
        BoxAnswerCase{"z is yes to new", "new", U'z', kTyped, {"restart()"}, true, false},
        BoxAnswerCase{"clicked yes to quit", "quit", 0, kYes, {"quit()"}, true, true},
        BoxAnswerCase{"y is yes to quit", "quit", U'y', kTyped, {"quit()"}, true, true},
        BoxAnswerCase{"z is yes to quit", "quit", U'z', kTyped, {"quit()"}, true, true},
        BoxAnswerCase{"clicked no", "new", 0, kNo, {}, false, true},
        BoxAnswerCase{"n is no", "new", U'n', kTyped, {}, false, true},
        BoxAnswerCase{"esc is no", "quit", 27, kTyped, {}, false, true}),
    NameFrom<&BoxAnswerCase::name>{});

TEST_F(Menu, OtherLettersLeaveTheBoxAsking) {
  openmenu();
  clickpanel(200, 140);
  // A letter other than the answer keys leaves the question standing.
  eng::keypress(U'x');
  EXPECT_TRUE(s().menuconfirm);
  // Esc here is a key down with no character typed, unlike the Esc case of Answer.
  eng::keydown(kEsc);
  EXPECT_TRUE(s().menuopen) << "Esc as a key neither closes the menu nor the box";
  EXPECT_TRUE(s().menufadein);
}

TEST_F(Menu, ClickedYesToNewClosesTheMenuAndGoesOnAsAClick) {
  openmenu();
  clickpanel(200, 110);
  clickbox(-20, 10);
  EXPECT_FALSE(s().menuconfirm);
  EXPECT_FALSE(s().menuopen);
  EXPECT_EQ(menucommands(), (Lines{"restart()"}));
  // Cleared by hand so that the menu may open again.
  s().cutmode.incutscene = false;  // the new game's start scene has run
  openmenu();
  clickpanel(200, 110);
  clickbox(0, 10);
  EXPECT_FALSE(s().menuconfirm);
  EXPECT_TRUE(s().menuopen) << "no: back to the menu";
}

TEST_F(Menu, TheFrameRateIsMeasuredOnlyAtTheFirstOpening) {
  // A fake clock starts at 0, so 60 idle frames at a cap of 25 yield a measured rate of exactly
  // 25.
  plat::FakeClock clock{0};
  plat::FrameTimer timer{clock};
  plat::services().timer = &timer;
  timer.setMaxFps(25);
  for (int i = 0; i < 60; ++i) timer.idle([] {});
  ASSERT_EQ(timer.frameRate(), 25);
  openmenu();
  EXPECT_TRUE(s().lowfps);
  EXPECT_TRUE(s().fpschecked);
  eng::keydown(kEsc);
  s().menuopen = false;
  // The rate is raised to 100 after the first opening; lowfps keeping its value shows the check is
  // not repeated.
  timer.setMaxFps(100);
  for (int i = 0; i < 300; ++i) timer.idle([] {});
  ASSERT_EQ(timer.frameRate(), 100);
  openmenu();
  EXPECT_TRUE(s().lowfps) << "not measured again";
}

TEST_F(Menu, AMenuRoomOpensAsASubRoomAndClosesAgain) {
  s().usemenuroom = true;
  s().menuroomname = "options";
  s().menufadetotal = 10;
  // With a menu room set, Esc runs a subroom command in place of the built-in menu, and a second
  // Esc runs return().
  eng::keydown(kEsc);
  EXPECT_EQ(traced(), (Lines{"subroom (options;200)"}));
  EXPECT_TRUE(s().menuroomopen);
  EXPECT_FALSE(s().menuopen) << "no built-in menu";
  eng::keydown(kEsc);
  EXPECT_EQ(traced().back(), "return()");
  EXPECT_FALSE(s().menuroomopen);
}

}  // namespace
}  // namespace keytest
