// The sub room and the verb coin opened over the current room, faded out and closed; the coin
// kept on the screen; which inventory is shown and how far it is scrolled.
#include <gtest/gtest.h>

#include <string>
#include <ostream>

#include "scriptfixture.h"
#include "state/statenames.h"
#include "support/casename.h"

namespace scripttest {
namespace {

using testing_support::NameFrom;

// Rooms 1 "hall", 2 "map", 3 "menu" (the game's menu room), 4 "coin"; each room's "enter" and
// "exit" blocks name the room.
class Overlays : public ScriptTest {
 protected:
  // The enter and exit block of each room names that room, so enterexitqueue shows which room's
  // block ran and in what order. infotext and pendingaction start filled so that the tests can see
  // that opening an overlay empties them. The name "menu" makes room 3 the menu room.
  void SetUp() override {
    ScriptTest::SetUp();
    s().roomcount = 4;
    const char* names[] = {"hall", "map", "menu", "coin"};
    for (int r = 1; r <= 4; ++r) {
      const std::string n = names[r - 1];
      s().rooms[r].name = n;
      s().rooms[r].skript = {"on(enter) entered(" + n + ")", "on(exit) left(" + n + ")"};
    }
    s().menuroomname = "menu";
    s().infotext = "a map";
    s().pendingaction = "take(map)";
  }
  // Each command goes through eng::docommand, the same path a script line takes.
  void run(const std::string& command) { eng::docommand(command); }
};

// ---- Opening --------------------------------------------------------------------------------

struct FadeCase {
  // Labels the case in test names (through NameFrom) and in failure output (through PrintTo).
  const char* name;
  // The text placed between "subroom(" and ")", which is the room and, after a ';', the fade time.
  const char* args;
  // The subroomfadetotal that the command must leave.
  int32_t ticks;
};

// With this overload, gtest prints only the case's name instead of dumping its bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class SubroomFade : public Overlays, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(SubroomFade, OpensTheRoomFadingInOverItsTicks) {
  const FadeCase& c = GetParam();
  // These values are not zero, so the zeros checked below prove that opening resets the alpha and
  // the fade counter.
  s().subroomalpha = 200;
  s().subroomfadepos = 7;
  // Worked cases: 30 ms is 1.5 ticks and rounds to 2, 10 ms is 0.5 and rounds to 0, and 70 ms is
  // 3.5 and rounds to 4. "250*2" is evaluated to 500, and "Map" finds "map" whatever its case. A
  // time that is missing, blank or negative gives 0.
  run(std::string("subroom(") + c.args + ")");
  // Room 2 is "map".
  EXPECT_EQ(s().subroomindex, 2);
  EXPECT_EQ(s().subroomfadetotal, c.ticks);
  EXPECT_EQ(s().subroomfadepos, 0);
  EXPECT_EQ(s().subroomcolor, 0x00FFFFFF);
  EXPECT_EQ(s().subroomalpha, 0);
  EXPECT_TRUE(s().subroomfadein);
  EXPECT_TRUE(s().subroomshown);
  // Only the opened room's enter block runs; the hall stays current and gets no exit.
  EXPECT_EQ(s().enterexitqueue, Lines{"entered(map)"});
  EXPECT_EQ(s().infotext, "");
  EXPECT_EQ(s().pendingaction, "");
  // The map is not the menu room, so menuroomopen stays false.
  EXPECT_FALSE(s().menuroomopen);
}

// Milliseconds become ticks of 20 ms, halves going to the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Ticks, SubroomFade,
    ::testing::Values(FadeCase{"500 ms", "map;500", 25}, FadeCase{"no time", "map", 0},
                      FadeCase{"empty time", "map; ", 0}, FadeCase{"30 ms", "map;30", 2},
                      FadeCase{"10 ms", "map;10", 0}, FadeCase{"50 ms", "map;50", 2},
                      FadeCase{"70 ms", "map;70", 4}, FadeCase{"an expression", "Map;250*2", 25},
                      FadeCase{"a negative time", "map;-500", 0}),
    NameFrom<&FadeCase::name>{});

TEST_F(Overlays, TheCoinOpensLikeTheSubRoomWithoutTheMenuRoom) {
  // 100 ms / 20 = 5 ticks. Room 3 is the menu room, yet opening it in the coin leaves menuroomopen
  // false.
  run("coinsub(menu;100)");
  EXPECT_EQ(s().coinroomindex, 3);
  EXPECT_EQ(s().coinfadetotal, 5);
  EXPECT_EQ(s().coinfadepos, 0);
  EXPECT_EQ(s().coinroomcolor, 0x00FFFFFF);
  EXPECT_EQ(s().coinroomalpha, 0);
  EXPECT_TRUE(s().coinfadein);
  EXPECT_TRUE(s().coinroomshown);
  EXPECT_EQ(s().enterexitqueue, Lines{"entered(menu)"});
  EXPECT_EQ(s().infotext, "");
  EXPECT_EQ(s().pendingaction, "");
  EXPECT_FALSE(s().menuroomopen) << "only a sub room opens the menu room";
  // The coin has its own set of fields, so opening it does not touch the sub room's fields.
  EXPECT_FALSE(s().subroomshown);
}

TEST_F(Overlays, TheMenuRoomAsSubRoomIsOpenUntilItCloses) {
  // Opening the menu room as a sub room sets menuroomopen, and the realreturn that closes the sub
  // room clears it again.
  run("subroom(menu)");
  EXPECT_TRUE(s().menuroomopen);
  run("realreturn()");
  EXPECT_FALSE(s().menuroomopen);
}

// A room shown in the overlay is replaced: the old room gets no "exit".
TEST_F(Overlays, OpeningAnotherRoomReplacesTheShownOneWithoutItsExit) {
  // The same two opens run for both commands. SCOPED_TRACE tags any failure with the command it
  // came from.
  for (const char* open : {"subroom", "coinsub"}) {
    SCOPED_TRACE(open);
    // The first pass leaves entries in the queue, and the second pass must start from empty.
    s().enterexitqueue.clear();
    run(std::string(open) + "(map;500)");
    // This second open names no time, so it replaces the map with the hall. The queue then holds
    // no "left(map)".
    run(std::string(open) + "(hall)");
    EXPECT_EQ(s().enterexitqueue, (Lines{"entered(map)", "entered(hall)"}));
  }
  // Both loops ended on the hall, room 1. The last open had no time, so the sub room's fade total
  // is 0.
  EXPECT_EQ(s().subroomindex, 1);
  EXPECT_EQ(s().coinroomindex, 1);
  EXPECT_EQ(s().subroomfadetotal, 0);
}

// An unknown room leaves the overlay as it stands: no other room's pictures show where the
// script meant this one.
TEST_F(Overlays, AnUnknownRoomLeavesTheShownOverlayAsItIs) {
  run("subroom(map;500)");
  run("coinsub(map;500)");
  s().enterexitqueue.clear();
  // Opening the map emptied infotext, so it is filled again here to show that a failed open keeps
  // it.
  s().infotext = "a map";
  run("subroom(nowhere;100)");
  run("coinsub(nowhere;100)");
  // Both overlays still show the map with their fade of 500 ms (25 ticks).
  EXPECT_EQ(s().subroomindex, 2);
  EXPECT_EQ(s().coinroomindex, 2);
  EXPECT_EQ(s().subroomfadetotal, 25);
  EXPECT_EQ(s().coinfadetotal, 25);
  EXPECT_TRUE(s().subroomshown);
  EXPECT_TRUE(s().coinroomshown);
  EXPECT_TRUE(s().enterexitqueue.empty());
  EXPECT_EQ(s().infotext, "a map");
  // Each failed command writes exactly one console line naming the room.
  EXPECT_EQ(consolelines("subroom: no room is called 'nowhere'"), 1);
  EXPECT_EQ(consolelines("coinsub: no room is called 'nowhere'"), 1);
}

TEST_F(Overlays, AnUnknownRoomWhileNothingIsShownShowsNothing) {
  run("subroom(nowhere)");
  EXPECT_FALSE(s().subroomshown);
  // Nothing was opened, so subroomindex keeps the fixture's -1.
  EXPECT_EQ(s().subroomindex, -1);
}

TEST_F(Overlays, AFadeTimeThatIsNoNumberOpensNothing) {
  run("subroom(map;soon)");
  EXPECT_FALSE(s().subroomshown);
  EXPECT_TRUE(s().enterexitqueue.empty());
  // The console line quotes the whole command as written.
  EXPECT_EQ(consolelines("'subroom(map;soon)'"), 1);
}

// ---- Closing --------------------------------------------------------------------------------

// "return" only turns the fade round; once the counter is back at 0 the tick runs "realreturn",
// which closes the room, sends its "exit" and makes the next hover test see a change.
TEST_F(Overlays, ReturnFadesOutAndRealReturnCloses) {
  run("subroom(map;500)");
  s().enterexitqueue.clear();
  // The chained assignment gives all three hover fields the same value, so the checks below show
  // which of them realreturn resets.
  s().hovername = s().lasthovername = s().mouseovername = "sub3";
  run("return()");
  EXPECT_FALSE(s().subroomfadein);
  EXPECT_TRUE(s().subroomshown) << "still fading out";
  EXPECT_TRUE(s().enterexitqueue.empty());
  // While the sub room fades out, the hover fields are left alone.
  EXPECT_EQ(s().hovername, "sub3");

  // Without parentheses the command is still taken.
  run("realreturn");
  EXPECT_FALSE(s().subroomshown);
  EXPECT_EQ(s().enterexitqueue, Lines{"left(map)"});
  // lasthovername and hovername now hold two different values, so they no longer match each other.
  EXPECT_EQ(s().lasthovername, "none");
  EXPECT_EQ(s().hovername, "jaaaaaaa");
  EXPECT_EQ(s().mouseovername, "");

  run("realreturn");
  // A second realreturn with the sub room closed sends no further exit.
  EXPECT_EQ(s().enterexitqueue, Lines{"left(map)"}) << "nothing is shown: nothing happens";
}

TEST_F(Overlays, CoinReturnFadesOutAndRealCoinReturnCloses) {
  // coinopen and coinpos are preset so that realcoinreturn can be seen clearing them.
  s().coinopen = true;
  s().coinpos = {100, 50};
  run("coinsub(coin;200)");
  s().enterexitqueue.clear();
  // menuroomopen is set only to show that realcoinreturn also clears it.
  s().menuroomopen = true;
  s().hovername = "coi2";
  run("coinreturn()");
  EXPECT_FALSE(s().coinfadein);
  EXPECT_TRUE(s().coinroomshown);
  // coinreturn only turns the fade round; the coin stays open until realcoinreturn.
  EXPECT_TRUE(s().coinopen);

  run("realcoinreturn()");
  EXPECT_FALSE(s().coinroomshown);
  EXPECT_FALSE(s().coinopen);
  EXPECT_FALSE(s().menuroomopen);
  EXPECT_EQ(s().coinpos.X, 0);
  EXPECT_EQ(s().coinpos.Y, 0);
  EXPECT_EQ(s().enterexitqueue, Lines{"left(coin)"});
  EXPECT_EQ(s().hovername, "coi2") << "the coin leaves the hover alone";

  // coinopen is set again while no coin room is shown. It stays set because realcoinreturn then
  // does nothing.
  s().coinopen = true;
  run("realcoinreturn()");
  EXPECT_EQ(s().enterexitqueue, Lines{"left(coin)"});
  EXPECT_TRUE(s().coinopen) << "nothing is shown: nothing happens";
}

// ---- The coin at the mouse --------------------------------------------------------------------

struct CoinCase {
  const char* name;
  // The mouse position at the moment popupcoin runs.
  eng::point mouse;
  // The extents of the coin's contents as left, top, right, bottom. A left of 10 lets the coin
  // reach 10 pixels past the screen's left edge.
  eng::rectangle bounds;
  // The coinpos that popupcoin must set.
  eng::point expected;
};

void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class PopupCoin : public Overlays, public ::testing::WithParamInterface<CoinCase> {
 protected:
  // The coin is enabled and uses room 4 ("coin") with a 40 ms fade and an offset of (40, 30).
  // hovername "obj7" is the object the coin opens for.
  void SetUp() override {
    Overlays::SetUp();
    s().gamewidth = 640;
    s().gameheight = 480;
    s().coinenabled = true;
    s().coinroomid = 4;
    s().coinfadetime = 40;
    s().coinoffsetx = 40;
    s().coinoffsety = 30;
    s().hovername = "obj7";
  }
};

TEST_P(PopupCoin, OpensTheCoinRoomAtTheMouseKeptOnTheScreen) {
  const CoinCase& c = GetParam();
  // Worked cases: the mouse at (630, 200) gives 590, which is held to 640 - 120 = 520. (10, 200)
  // gives -30, held to 0. With a left extent of 10, (20, 200) gives -20, held to -10. A 700 x 500
  // coin goes to 640 - 700 = -60 and 480 - 500 = -20, so the right and bottom limits are applied
  // last.
  s().mousepos = c.mouse;
  s().coinbounds = c.bounds;
  run("popupcoin()");
  EXPECT_EQ(s().coinpos.X, c.expected.X);
  EXPECT_EQ(s().coinpos.Y, c.expected.Y);
  EXPECT_TRUE(s().coinopen);
  // The hovered object becomes the coin's target.
  EXPECT_EQ(s().cointarget, "obj7");
  // popupcoin opens the coin by issuing coinsub with the coin room's name and fade time as a
  // command of its own.
  EXPECT_EQ(traced(), (Lines{"popupcoin()", "coinsub(coin;40)"}));
  EXPECT_EQ(s().coinroomindex, 4);
  // 40 ms / 20 = 2 ticks.
  EXPECT_EQ(s().coinfadetotal, 2);
  EXPECT_TRUE(s().coinroomshown);
}

// The mouse less the coin's offset (40, 30); the bounds are the extents of the coin's contents.
// When the coin is larger than the screen, the right and bottom edges win.
INSTANTIATE_TEST_SUITE_P(
    Clamp, PopupCoin,
    ::testing::Values(CoinCase{"inside", {300, 200}, {0, 0, 120, 100}, {260, 170}},
                      CoinCase{"right edge", {630, 200}, {0, 0, 120, 100}, {520, 170}},
                      CoinCase{"left edge", {10, 200}, {0, 0, 120, 100}, {0, 170}},
                      CoinCase{"left edge with a margin", {20, 200}, {10, 0, 120, 100}, {-10, 170}},
                      CoinCase{"top edge", {300, 5}, {0, 0, 120, 100}, {260, 0}},
                      CoinCase{"bottom edge", {300, 470}, {0, 0, 120, 100}, {260, 380}},
                      CoinCase{"bottom right corner", {639, 479}, {0, 0, 120, 100}, {520, 380}},
                      CoinCase{"larger than the screen", {300, 200}, {0, 0, 700, 500}, {-60, -20}}),
    NameFrom<&CoinCase::name>{});

TEST_F(Overlays, PopupCoinDoesNothingWhenTheCoinIsOffOrOpen) {
  // coinenabled is never set in this test's first half, so the first popupcoin does nothing.
  s().coinroomid = 4;
  s().mousepos = {300, 200};
  s().coinpos = {5, 6};
  run("popupcoin()");
  EXPECT_FALSE(s().coinopen) << "the coin is off";
  s().coinenabled = true;
  // With the coin already open, the second call also does nothing: coinpos keeps (5, 6) and no
  // coinsub is issued.
  s().coinopen = true;
  run("popupcoin()");
  EXPECT_EQ(s().coinpos.X, 5);
  EXPECT_EQ(s().coinpos.Y, 6);
  EXPECT_FALSE(s().coinroomshown);
  EXPECT_EQ(traced(), (Lines{"popupcoin()", "popupcoin()"}));
}

// ---- The inventory on show --------------------------------------------------------------------

struct ShowCase {
  const char* name;
  const char* command;
  // The currentinventory the command must leave. It is 2, the preset value, when the number is
  // refused.
  int32_t shown;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowInventory : public Overlays, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowInventory, TakesOnlyTheNumbersOneToFive) {
  // The preset 2 lets a refused number show as no change.
  s().currentinventory = 2;
  // Only whole values from 1 to 5 are taken. "2+1" is evaluated to 3 and 3.6 rounds to 4, while 6,
  // 0, -1 and "abc" leave 2. "showinventory" is taken as well as "showinv".
  run(GetParam().command);
  EXPECT_EQ(s().currentinventory, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ShowInventory,
                         ::testing::Values(ShowCase{"an expression", "showinv(2+1)", 3},
                                           ShowCase{"five", "showinv(5)", 5},
                                           ShowCase{"one", "showinv(1)", 1},
                                           ShowCase{"six", "showinv(6)", 2},
                                           ShowCase{"zero", "showinv(0)", 2},
                                           ShowCase{"minus one", "showinv(-1)", 2},
                                           ShowCase{"rounded", "showinv(3.6)", 4},
                                           ShowCase{"the long name", "showinventory(4)", 4},
                                           ShowCase{"no number", "showinv(abc)", 2}),
                         NameFrom<&ShowCase::name>{});

struct InventoryScrollCase {
  const char* name;
  const char* command;
  // The scroll position before the command.
  int32_t position;
  // The number of entries in the inventory, from item1 up to itemN.
  int entries;
  // The scroll position after the command.
  int32_t expected;
};

void PrintTo(const InventoryScrollCase& c, std::ostream* os) { *os << c.name; }

class InventoryScroll : public Overlays, public ::testing::WithParamInterface<InventoryScrollCase> {
 protected:
  // Returns n entries named item1 through itemN; for n of 0 it returns an empty list.
  static Lines entries(int n) {
    Lines l;
    for (int i = 1; i <= n; ++i) l.push_back("item" + std::to_string(i));
    return l;
  }
};

// The same moves for the global inventory (nobody is the player) and for the player's own, each
// in the inventory on show (3).
TEST_P(InventoryScroll, MovesThePositionWithinTheInventory) {
  const InventoryScrollCase& c = GetParam();
  s().currentinventory = 3;
  s().inventorylists[3] = entries(c.entries);
  s().inventoryscroll[3] = uint16_t(c.position);
  // Worked cases: scrolling up is held at 1, so 3 - 4 and 3 - 3 both end at 1. Scrolling down is
  // refused when it would pass the count: 5 + 4 = 9 is refused with 8 entries but taken with 9, 8
  // + 1 stays at 8, and 1 + 1 stays at 1 in an empty list. Spaces around the count are taken.
  run(c.command);
  EXPECT_EQ(s().inventoryscroll[3], c.expected) << "global inventory";

  // Once a room character's instance matches playername, the same command moves that character's
  // inventory_pos instead of the global inventoryscroll.
  s().playername = "hero";
  eng::Rroomchar& hero = s().roomchars[2];
  hero.instance = "hero";
  hero.inventory[3] = entries(c.entries);
  hero.inventory_pos[3] = c.position;
  // The global position is set to 1 here, so the last check can show it untouched.
  s().inventoryscroll[3] = 1;
  run(c.command);
  EXPECT_EQ(hero.inventory_pos[3], c.expected) << "the player's inventory";
  EXPECT_EQ(s().inventoryscroll[3], 1) << "the global one stays";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, InventoryScroll,
    ::testing::Values(InventoryScrollCase{"up past the top", "inv_up(4)", 3, 8, 1},
                      InventoryScrollCase{"up to the top", "inv_up(2)", 3, 8, 1},
                      InventoryScrollCase{"up onto zero", "inv_up(3)", 3, 8, 1},
                      InventoryScrollCase{"up one", "inv_up(1)", 3, 8, 2},
                      InventoryScrollCase{"down past the end", "inv_down(4)", 5, 8, 5},
                      InventoryScrollCase{"down to the end", "inv_down(4)", 5, 9, 9},
                      InventoryScrollCase{"down at the end", "inv_down(1)", 8, 8, 8},
                      InventoryScrollCase{"down in an empty inventory", "inv_down(1)", 1, 0, 1},
                      InventoryScrollCase{"down one", "inv_down( 1 )", 1, 8, 2}),
    NameFrom<&InventoryScrollCase::name>{});

TEST_F(Overlays, ScrollingWithoutThePlayersCharacterChangesNothing) {
  // A player name with no matching room character makes both commands do nothing, and they write
  // no console line starting "inv_".
  s().playername = "ghost";
  s().inventoryscroll[1] = 3;
  s().inventorylists[1] = {"a", "b", "c", "d"};
  run("inv_up(1)");
  run("inv_down(1)");
  EXPECT_EQ(s().inventoryscroll[1], 3);
  EXPECT_EQ(consolelines("inv_"), 0);
}

// The count is read as written: it is not evaluated.
TEST_F(Overlays, AScrollCountThatIsNoWholeNumberIsAConversionError) {
  s().inventoryscroll[1] = 3;
  s().inventorylists[1] = {"a", "b", "c", "d"};
  // The scroll stays at 3, and the console quotes the whole command once.
  run("inv_up(1+1)");
  EXPECT_EQ(s().inventoryscroll[1], 3);
  EXPECT_EQ(consolelines("'inv_up(1+1)'"), 1);
}

}  // namespace
}  // namespace scripttest
