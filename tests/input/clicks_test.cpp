// Presses, releases and the wheel: skipping, the verb cycle, double clicks, walking to the floor
// and the click events of the thing under the mouse.
#include "input/clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/mousefixture.h"
#include "shell/windowevents.h"
#include "support/casename.h"

namespace {

using mousetest::MouseTest;
using Strings = std::vector<std::string>;

// Each pass of the cases table sets the wait, clicks on the sign and checks the wait left behind.
// A wait of 30 ticks is cut to 0. A wait of -1, which counts no ticks, stays -1. With a menu entry
// hovered ("new"), the wait of 30 is kept. Across the passes, speech times drop to 0 and objects
// jump to their targets, yet nothing is queued and nothing is marked as pressed.
TEST_F(MouseTest, ClickInACutsceneHurriesEverythingOnAndClicksNothing) {
  eng::Rroomobj& sign = object(1, 1, "sign", 100, 100, 20, 20);
  sign.sollpos = {300, 200};
  eng::Rroomobj& crate = object(2, 1, "crate", 50, 50, 20, 20);
  // The crate stands in room 2, so the jump to `sollpos` is checked for objects outside the room
  // clicked.
  crate.sollpos = {60, 70};
  // Both speech timers start above zero so that the clicks must be what brings them to 0.
  character(3, "anna", 400, 400, 10, 10).speaktime = 50;
  s().offspeechtime = 20;
  s().cutmode.incutscene = true;
  struct Case {
    int wait;
    const char* menuhover;
    int after;
  } cases[] = {{30, "", 0}, {-1, "", -1}, {30, "new", 30}};
  for (const Case& c : cases) {
    s().actionwait = c.wait;
    s().menuhover = c.menuhover;
    click(110, 110);
    EXPECT_EQ(s().actionwait, c.after) << c.wait << " " << c.menuhover;
  }
  EXPECT_EQ(s().roomchars[3].speaktime, 0);
  EXPECT_EQ(s().offspeechtime, 0);
  EXPECT_EQ(sign.position, (eng::floatpoint{300, 200}));
  EXPECT_EQ(crate.position, (eng::floatpoint{60, 70})) << "objects of every room";
  EXPECT_TRUE(queued().empty()) << "no click, no mouse event";
  EXPECT_TRUE(s().pressedname.empty());
}

// ---- Verb cycles -----------------------------------------------------------------------------

struct CycleCase {
  const char* name;
  // Slot k counts as having a cursor when `frame[(k - 1) * 25 + 1]` is set (see the loop below).
  std::vector<int> cursors;  // slots with a cursor
  bool intelligent;
  void (*turn)();
  // The expected `currentbefehl` after each call of `turn`, starting from slot 1.
  std::vector<int> slots;  // the slot after each turn, from slot 1
};

// A right press at 5,5 through the engine's own handler, so it can stand as a turn beside the
// wheel functions.
void rightbutton() { eng::mousedown("mbright", 0, 5, 5); }

class VerbCycle : public MouseTest, public ::testing::WithParamInterface<CycleCase> {};

// Slot k's command is k + 2: verb table row k, named "verb<k>".
TEST_P(VerbCycle, StepsThroughTheSlotsWithACursor) {
  const CycleCase& c = GetParam();
  eng::Rmouse& m = s().mouserec;
  // Command k + 2 maps slot k to verb row k, so a slot's verb can be read back as "verb<k>".
  for (int k = 1; k <= 10; ++k) {
    m.commands[k] = k + 2;
    s().commands[k][1] = "verb" + std::to_string(k);
  }
  // Slot 1 uses frame 1, slot 2 frame 26, slot 4 frame 76: each slot owns 25 frames.
  for (int k : c.cursors) m.frame[(k - 1) * 25 + 1] = "cur";
  // A `rightclick` of 1 selects the cycling right button; the other tests use 2 for the coin
  // button and 0 for none.
  m.rightclick = 1;
  m.usewheel = true;
  m.intelligent = c.intelligent;
  m.currentbefehl = 1;
  for (int want : c.slots) {
    c.turn();
    EXPECT_EQ(m.currentbefehl, want);
    // Slot 1 is walking and carries no verb, so the current verb is empty there.
    EXPECT_EQ(s().currentverb, want == 1 ? "" : "verb" + std::to_string(want));
  }
}

// The right button wraps 1, 2, 4, 1, 2 over the cursored slots. With a cursor only in slots 1 and
// 10, wheel down stays at 1, so slot 10 is never reached. Wheel up from 1 lands on 3 rather than
// 9, then goes to 1, then 3 again. Without any cursors, nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Cursor, VerbCycle,
    ::testing::Values(CycleCase{"right_button", {1, 2, 4}, false, rightbutton, {2, 4, 1, 2}},
                      CycleCase{"wheel_down", {1, 2, 4}, false, eng::wheeldown, {2, 4, 1}},
                      CycleCase{"wheel_down_stops_at_9", {1, 10}, false, eng::wheeldown, {1}},
                      CycleCase{"wheel_up_wraps_from_8", {1, 3, 9}, false, eng::wheelup, {3, 1, 3}},
                      CycleCase{"wheel_up_without_cursors", {}, false, eng::wheelup, {1}}),
    testing_support::NameFrom<&CycleCase::name>{});

TEST_F(MouseTest, IntelligentRightButtonTakesTheSecondSlotUntilTheFloorIsClicked) {
  object(1, 1, "sign", 100, 100, 20, 20);
  eng::Rmouse& m = s().mouserec;
  // Frames 26 and 51 give slots 2 and 3 a cursor. Both presses still land on slot 2, so the
  // intelligent button does not cycle on.
  m.frame[26] = m.frame[51] = "cur";
  m.commands[2] = 4;
  s().commands[2][1] = "look";
  m.rightclick = 1;
  m.intelligent = true;
  m.currentbefehl = 1;
  for (int k = 0; k < 2; ++k) {
    press(110, 110, "mbright");
    EXPECT_EQ(m.currentbefehl, 2);
    EXPECT_EQ(s().currentverb, "look");
  }
  // A press on the floor, away from the sign, returns to slot 1 and clears the verb.
  press(300, 300, "mbright");
  EXPECT_EQ(m.currentbefehl, 1);
  EXPECT_TRUE(s().currentverb.empty());
}

// Each case switches off one condition the cycle needs. Every wheel turn still sets its counter to
// 10, yet the slot stays at 1.
TEST_F(MouseTest, WheelCountsTicksAlwaysButCyclesOnlyWhereTheGameLetsIt) {
  eng::Rmouse& m = s().mouserec;
  m.frame[26] = "cur";
  m.rightclick = 1;
  m.currentbefehl = 1;
  struct Case {
    const char* name;
    void (*set)(eng::Engine&);
  } cases[] = {{"no_wheel", [](eng::Engine& e) { e.mouserec.usewheel = false; }},
               {"intelligent", [](eng::Engine& e) { e.mouserec.intelligent = true; }},
               {"cutscene", [](eng::Engine& e) { e.cutmode.incutscene = true; }},
               {"coin_button", [](eng::Engine& e) { e.mouserec.rightclick = 2; }}};
  for (const Case& c : cases) {
    // The flags and counters are reset before every case, so only that case's one change is in
    // force.
    m.usewheel = true;
    m.intelligent = false;
    m.rightclick = 1;
    s().cutmode.incutscene = false;
    m.wheelisdown = m.wheelisup = 0;
    c.set(s());
    eng::wheeldown();
    eng::wheelup();
    EXPECT_EQ(m.currentbefehl, 1) << c.name;
    EXPECT_EQ(m.wheelisdown, 10) << c.name;
    EXPECT_EQ(m.wheelisup, 10) << c.name;
  }
}

// ---- Things clicked --------------------------------------------------------------------------

TEST_F(MouseTest, SecondClickWithinTheTimeIsADoubleClickWithoutAClick) {
  // Double clicks: the first click arms a counter and the second, made within its ticks, becomes a
  // double click.
  object(1, 1, "sign", 100, 100, 20, 20);
  move(110, 110);
  // Set by hand, as a move over the sign would set it; the clicks below rely on it.
  s().infotext = "Sign";  // the sign's mouse block shows its name
  s().actionqueue.clear();
  click(110, 110);
  EXPECT_EQ(queued(), (Strings{"click sign", "release sign"}));
  EXPECT_EQ(s().doubleclickcount, 15) << "armed by a click without a verb";
  // Setting 3 stands for some ticks gone by without the counter running out, so the second click
  // falls within the time.
  s().doubleclickcount = 3;  // some ticks later
  click(110, 110);
  EXPECT_EQ(pending(), "doubleclick sign");
  EXPECT_EQ(queued(), (Strings{"click sign", "release sign"})) << "no second click";
  EXPECT_EQ(s().doubleclickcount, 0);
}

// The sign's script answers only `click`, so the second click is a plain click, and the counter is
// cleared and then armed again at 15.
TEST_F(MouseTest, SecondClickOnAThingWithoutADoubleClickBlockIsAClick) {
  object(1, 1, "sign", 100, 100, 20, 20).skript = {"on(click){setstring(ev;click sign)}"};
  move(110, 110);
  s().infotext = "Sign";
  click(110, 110);
  s().doubleclickcount = 3;
  click(110, 110);
  EXPECT_EQ(queued(), (Strings{"click sign", "click sign"}));
  EXPECT_EQ(s().doubleclickcount, 15) << "dropped, then armed anew";
}

// The release is sent to the sign pressed in room 1, even though the mouse is now over the door
// and the current room has changed to 2.
TEST_F(MouseTest, ReleaseGoesToTheThingPressedInTheRoomItWasPressedIn) {
  object(1, 1, "sign", 100, 100, 20, 20);
  object(1, 2, "door", 300, 100, 20, 20);
  object(2, 1, "crate", 100, 100, 20, 20);
  press(110, 110);
  move(310, 110);
  s().currentroom = 2;  // a click block may change the room before the release
  release(310, 110);
  EXPECT_EQ(queued(),
            (Strings{"mouse sign", "click sign", "mouseout sign", "mouse door", "release sign"}));
  // Clearing the pressed name is what keeps the second release from sending anything.
  EXPECT_TRUE(s().pressedname.empty());
  release(310, 110);
  EXPECT_EQ(queued().size(), 5u) << "released once";
}

// A press on the key's cell in the grid room makes it the current item. The release, though made
// elsewhere and after `currentitem` was cleared, sets it back to 2.
TEST_F(MouseTest, ClickedItemBecomesTheCurrentItem) {
  s().subroomshown = true;
  s().subroomindex = 2;
  gridroom(1, 1, {"", "key"}, {"key"});
  s().items[2].skript = answers("key");
  press(50, 20);
  EXPECT_EQ(s().currentitem, 2);
  s().currentitem = 0;
  release(200, 200);
  EXPECT_EQ(s().currentitem, 2);
  EXPECT_EQ(queued(), (Strings{"mouse key", "click key", "release key"}));
}

// "look" on the sign stores the sign's own block. "use" on the sign falls back to the player's
// `cantuse` answer, and "take" on the door to the player's `cantall`.
TEST_F(MouseTest, VerbOnAThingStoresItsBlockOrThePlayersAnswer) {
  object(1, 1, "sign", 100, 100, 20, 20);
  object(1, 2, "door", 300, 100, 20, 20);
  eng::Rroomchar& anna = character(5, "anna", 500, 400, 10, 10);
  anna.charskript = {"on(cantuse){setstring(ev;cantuse anna)}",
                     "on(cantall){setstring(ev;cantall anna)}"};
  s().playername = "anna";
  s().infotext = "Thing";
  struct Case {
    const char* verb;
    int x;
    const char* stored;
  } cases[] = {
      {"look", 110, "look sign"}, {"use", 110, "cantuse anna"}, {"take", 310, "cantall anna"}};
  for (const Case& c : cases) {
    s().currentverb = c.verb;
    move(c.x, 110);
    // Set again after the move, before each press.
    s().infotext = "Thing";
    press(c.x, 110);
    EXPECT_EQ(pending(), c.stored) << c.verb;
    EXPECT_EQ(s().doubleclickcount, 0) << "a verb never arms the double click";
  }
}

// With the coin button (`rightclick` 2), a right press on a thing sets verb row 1 and leaves it
// pending for the tick. Once the coin is enabled for the right button, the same press queues the
// coin instead, aimed at "obj1", with no verb.
TEST_F(MouseTest, RightClickOnAThingSetsTheFirstVerbOrOpensTheCoin) {
  object(1, 1, "sign", 100, 100, 20, 20);
  s().commands[1][1] = "look";
  s().mouserec.rightclick = 2;
  press(110, 110, "mbright");
  EXPECT_EQ(s().currentverb, "look");
  EXPECT_TRUE(s().verbpending) << "the tick runs the verb";
  EXPECT_EQ(queued(), (Strings{"mouse sign", "rightclick sign", "click sign"}));
  s().currentverb.clear();
  s().verbpending = false;
  s().coinenabled = s().coinrightclick = true;
  press(110, 110, "mbright");
  EXPECT_EQ(s().pendingaction, "popupcoin()");
  EXPECT_EQ(s().cointarget, "obj1");
  EXPECT_TRUE(s().currentverb.empty());
}

// Slot 2 holds command 3, which is verb row 1, "look". A floor click while linking an item
// therefore drops the link and goes back to "look", keeping slot 2.
TEST_F(MouseTest, FloorClickDropsALinkedItemForTheSlotsVerb) {
  s().mouserec.rightclick = 1;
  s().mouserec.currentbefehl = 2;
  s().mouserec.commands[2] = 3;
  s().commands[1][1] = "look";
  s().currentverb = "link";
  s().linkitem = "key";
  s().playername = "anna";
  click(300, 300);
  EXPECT_EQ(s().currentverb, "look");
  EXPECT_TRUE(s().linkitem.empty());
  EXPECT_EQ(s().mouserec.currentbefehl, 2);
  // With `rightclick` 2, a right click on the floor clears the verb and returns to slot 1.
  s().mouserec.rightclick = 2;  // the right button does not cycle: back to walking
  s().currentverb = "look";
  click(300, 300, "mbright");
  EXPECT_TRUE(s().currentverb.empty());
  EXPECT_EQ(s().mouserec.currentbefehl, 1);
}

// The coin room is room 2, so the eye inside it keeps the coin open, while a click beside it
// closes the coin.
TEST_F(MouseTest, ClickBesideTheCoinClosesIt) {
  s().coinroomshown = true;
  s().coinroomindex = 2;
  s().coinfadein = true;
  object(2, 1, "eye", 100, 100, 20, 20);
  click(110, 110);
  EXPECT_TRUE(s().coinfadein) << "on the coin's object";
  click(300, 300);
  EXPECT_FALSE(s().coinfadein) << "coinreturn() ran";
}

TEST_F(MouseTest, DialogueRowClickQueuesTheRowsBlock) {
  s().textmode.intextscene = true;
  s().textmode.phase = 2;
  s().textmode.zwischen = {"row(1){setstring(ev;row one)}", "row(2){setstring(ev;row two)}"};
  s().rowtexts[2] = "2Where is the key?";
  s().fonts[1].patheight = 20;
  s().defaultfont = 1;
  s().textmode.rowcount = 2;
  // Two rows of height 20 end at 480, so y 470 falls in the lower one, row 2. The press queues
  // that row's block, moves `phase` from 2 to 3 and sets a delay of 25.
  press(100, 470);  // rows at 440..480: the lower one is row 2
  EXPECT_EQ(queued(), (Strings{"row two"}));
  EXPECT_EQ(s().textmode.phase, 3);
  EXPECT_EQ(s().rowclickdelay, 25);
}

// A dialogue row shown as an item is chosen, not clicked: the item hears the mouse coming, but
// neither the press nor the release reaches its script.
TEST_F(MouseTest, DialogueItemRowClickSendsNoClickToTheItem) {
  s().textmode.intextscene = true;
  s().textmode.phase = 2;
  s().textsceneitems = true;
  s().textmode.rowcount = 2;
  s().textmode.zwischen = {"row(1){setstring(ev;row one)}", "row(2){setstring(ev;row two)}"};
  s().itemcount = 2;
  s().items[1].name = "key";
  s().items[2].name = "map";
  s().items[1].skript = answers("key");
  s().items[2].skript = answers("map");
  s().rowtexts[1] = "1key";
  s().rowtexts[2] = "2map";
  // The state is reset for each button, so the left press cannot leave a phase, hover or queue
  // behind for the right one. With `rightclick` 0, the right button has no verb role here.
  for (const char* button : {"mbleft", "mbright"}) {
    SCOPED_TRACE(button);
    s().actionqueue.clear();
    s().textmode.phase = 2;
    s().lasthovername.clear();
    s().mouseovername.clear();
    s().mouserec.rightclick = 0;
    press(75, 450, button);  // the second cell: "map"
    release(75, 450);
    EXPECT_EQ(queued(), (Strings{"mouse map", "row two"}));
    EXPECT_EQ(s().textmode.phase, 3);
    // The row is recorded as "tsi2", the second item cell, while only its hover event and the
    // row's block are queued.
    EXPECT_EQ(s().clickedthing, "tsi2");
  }
}

// Once a close is accepted, none of the window handlers act: not press, release, move or wheel.
TEST_F(MouseTest, NoPressActsAfterTheCloseWasAccepted) {
  object(1, 1, "sign", 100, 100, 20, 20);
  move(110, 110);
  s().actionqueue.clear();
  eng::requestclose();
  ASSERT_TRUE(s().runtime.closeaccepted);
  eng::FormMouseDown("mbleft", 0, 110, 110);
  eng::FormMouseUp("mbleft", 0, 110, 110);
  eng::FormMouseMove(0, 300, 300);
  eng::FormMouseWheelDown();
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(s().pressedname.empty());
  EXPECT_EQ(s().mouserec.wheelisdown, 0);
}

// ---- Walking ---------------------------------------------------------------------------------

struct WalkCase {
  const char* name;
  bool doublemap, flip, mirror;
  eng::point scroll;
  // Given in game pixels; the test converts it to window pixels.
  eng::point at;  // game pixel clicked
  // The expected walk cell, counted from 1.
  eng::point cell;
};

class FloorWalk : public MouseTest, public ::testing::WithParamInterface<WalkCase> {};

// Cells of 20, of 10 on a double walk map.
TEST_P(FloorWalk, PlayerIsSentToTheCellClicked) {
  const WalkCase& c = GetParam();
  s().rooms[1].doppelwalkmap = c.doublemap;
  s().rooms[1].position = c.scroll;
  s().effects.flipon = c.flip;
  s().effects.mirroron = c.mirror;
  eng::Rroomchar& anna = character(5, "anna", 40, 40, 10, 10);
  anna.moveable = true;
  anna.walkrest = {3, 4};
  anna.isrunning = true;
  anna.lookto = 2;
  eng::Rroomchar& twin = character(7, "anna", 40, 40, 10, 10);
  twin.moveable = true;
  twin.islinked = true;
  s().playername = "anna";
  s().viewrect = {240, 0, 1680, 1080};  // letterboxed: 2.25 window pixels a game pixel
  // The conversion runs (240, 0) + 2.25 × game pixel. Point 104,212 becomes window 474,477.
  const int x = 240 + c.at.X * 9 / 4, y = c.at.Y * 9 / 4;
  click(x, y);
  EXPECT_EQ(s().hovername, "walk");
  EXPECT_EQ(anna.walkto, c.cell);
  EXPECT_EQ(anna.walkrest, (eng::floatpoint{0, 0}));
  EXPECT_FALSE(anna.isrunning);
  EXPECT_EQ(anna.lookto, 999);
  EXPECT_EQ(twin.walkto, (eng::point{0, 0})) << "a linked instance is not sent";
  // Plain: 104/20+1 = 6, 212/20+1 = 11. Double map: cells of 10 give 11, 22. Scrolled by 40,20:
  // 144/20+1 = 8 and 232/20+1 = 12. Flip turns y around, giving 14; the mirror turns x around,
  // giving 27. A click left of the picture is held at column 1.
  EXPECT_EQ(s().walkcellsize, c.doublemap ? 10.0 : 20.0);
}

// One case per transform; each case's numbers are worked in the comment on the cell-size check
// above.
INSTANTIATE_TEST_SUITE_P(
    Floor, FloorWalk,
    ::testing::Values(WalkCase{"plain", false, false, false, {0, 0}, {104, 212}, {6, 11}},
                      WalkCase{"double_map", true, false, false, {0, 0}, {104, 212}, {11, 22}},
                      WalkCase{"scrolled", false, false, false, {40, 20}, {104, 212}, {8, 12}},
                      WalkCase{"flipped", false, true, false, {0, 0}, {104, 212}, {6, 14}},
                      WalkCase{"mirrored", false, false, true, {0, 0}, {104, 212}, {27, 11}},
                      WalkCase{"left_bar", false, false, false, {0, 0}, {-100, 212}, {1, 11}}),
    testing_support::NameFrom<&WalkCase::name>{});

TEST_F(MouseTest, FloorCellStaysOnTheWalkMap) {
  s().walkcell = 3;
  // With `walkcell` 3, x is held at most at 192 and y at most at 96. Negative points are held at
  // cell 1,1.
  EXPECT_EQ(eng::floorcell({700, 479}), (eng::point{192, 96}));
  EXPECT_EQ(eng::floorcell({-30, -1}), (eng::point{1, 1}));
  s().walkcell = 0;
  EXPECT_EQ(eng::floorcell({100, 100}), (eng::point{0, 0})) << "no cells, no cell";
}

TEST_F(MouseTest, PressOnAThingStopsThePlayerOnItsCell) {
  object(1, 1, "sign", 100, 100, 20, 20);
  eng::Rroomchar& anna = character(5, "anna", 95, 130, 10, 10);
  anna.walkto = {30, 20};
  s().playername = "anna";
  s().rooms[2].doppelwalkmap = true;
  // The attic is room 2, which has a double map, so cells are 10 pixels. Anna at 95,130 gives
  // 95/10+1 = 10 and 130/10+1 = 14.
  anna.iswhere = "attic";  // the cells of the room it stands in: 10 on the double map
  press(110, 110);
  EXPECT_EQ(anna.walkto, (eng::point{10, 14}));
  // `walkcelldouble` is the cell size on a double map; at 0 the press leaves the walk target as it
  // was.
  s().walkcelldouble = 0;
  anna.walkto = {30, 20};
  press(110, 110);
  EXPECT_EQ(anna.walkto, (eng::point{30, 20})) << "without a cell size it is left alone";
}

}  // namespace
