// Room objects changed by script: states with their queues, temporary states, light, moves at a
// speed or in a time, and groups; each found by instance name in every room of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scriptfixture.h"
#include "state/loadtime.h"
#include "support/casename.h"

namespace scripttest {
namespace {

using testing_support::NameFrom;

// Rooms 1 "hall", 2 "attic", 3 "cellar" and 4 without a name (a room slot the game leaves
// empty). The hall has two doors, the attic one; the unnamed room has a door nobody may reach.
class Objects : public ScriptTest {
 protected:
  // Room 4 gets the empty name, so every command that searches by instance name skips it, and its
  // door serves only to show that.
  void SetUp() override {
    ScriptTest::SetUp();
    s().roomcount = 4;
    const char* names[] = {"hall", "attic", "cellar", ""};
    // The rooms are numbered from 1, so room r takes the name at index r - 1.
    for (int r = 1; r <= 4; ++r) s().rooms[r].name = names[r - 1];
    place(1, 1, "door");
    place(1, 2, "lamp");
    place(1, 3, "door");
    place(2, 1, "door");
    place(4, 1, "door");
  }
  // An object as the loader leaves it: at rest at (x, y), in state 1.
  eng::Rroomobj& place(int room, int slot, const std::string& instance, float x = 0, float y = 0) {
    eng::Rroom& r = s().rooms[room];
    // Raising maxobj makes the new slot part of the room the engine walks; a lower slot placed
    // later never shrinks the count.
    r.maxobj = std::max(r.maxobj, slot);
    eng::Rroomobj& o = r.objekt[slot];
    o.instance = instance;
    o.position = {x, y};
    // The state is set after the loader's values, so a placed object starts in state 1 whatever
    // the loader leaves there.
    eng::loadroomobjvalues(o);
    o.zustand = 1;
    return o;
  }
  eng::Rroomobj& obj(int room, int slot) { return s().rooms[room].objekt[slot]; }
  void run(const std::string& command) { eng::docommand(command); }
  void skipping() {
    s().cutmode.incutscene = true;
    s().cutmode.jumpover = true;
  }
  // Reads places 1 to 10 of the state queue in order, so an empty place shows as N and a gap
  // between queued states stays visible.
  std::vector<int> queue(int room, int slot) {
    std::vector<int> q;
    for (int k = 1; k <= 10; ++k) q.push_back(obj(room, slot).zustand_speicher.get(k));
    return q;
  }
};

constexpr int N = 255;  // an empty place of the queue

// ---- setobj ---------------------------------------------------------------------------------

TEST_F(Objects, SetobjSetsTheFirstMatchOfEachNamedRoomAndQueuesTheRest) {
  // Non-default values on the first hall door, so the test sees setobj reset each of them.
  obj(1, 1).inst_zustand = 4;
  obj(1, 1).ani_pos[2] = 7;
  obj(1, 1).doscriptline = false;
  // "Door" matches the lower-case instance "door"; the empty fourth argument leaves an empty place
  // between the queued 3 and 4.
  run("setobj(Door;2;3;;4)");
  EXPECT_EQ(obj(1, 1).zustand, 2);
  EXPECT_EQ(queue(1, 1), (std::vector<int>{3, N, 4, N, N, N, N, N, N, N}));
  EXPECT_EQ(obj(1, 1).inst_zustand, -1) << "the state is permanent now";
  EXPECT_EQ(obj(1, 1).ani_pos.get(2), 1);
  EXPECT_TRUE(obj(1, 1).doscriptline);
  EXPECT_EQ(obj(2, 1).zustand, 2) << "the attic's door too";
  EXPECT_EQ(obj(1, 3).zustand, 1) << "only the first door of a room";
  EXPECT_EQ(obj(4, 1).zustand, 1) << "a room without a name is never searched";
}

// When a skipped cutscene is running, the object jumps past the queue to its last given state, 4,
// and nothing is left queued.
TEST_F(Objects, SetobjWhileACutsceneIsSkippedEndsInTheLastStateAtOnce) {
  skipping();
  run("setobj(door;2;3;4)");
  EXPECT_EQ(obj(1, 1).zustand, 4);
  EXPECT_EQ(queue(1, 1), std::vector<int>(10, N));
}

// One row of the parameterised setobj test: a command run against all three reachable doors, all
// starting in the same state.
struct StateCase {
  const char* name;
  const char* command;
  int start;                // every door's state before
  int hall1, hall3, attic;  // the doors' states after; -1 = removed
  std::vector<int> queue;   // the hall's first door
  int lines;                // console lines about a refused state
};

// gtest prints this name instead of the struct's bytes when a case fails.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class SetobjState : public Objects, public ::testing::WithParamInterface<StateCase> {};

TEST_P(SetobjState, GivesTheStateOrRefusesIt) {
  const StateCase& c = GetParam();
  // Only the three doors that may be found are set; the door of the unnamed room keeps state 1.
  for (auto [r, n] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{2, 1}})
    obj(r, n).zustand = c.start;
  // The variable gone holds -1 for the case that passes the state through a variable.
  run("setnum(gone;-1)");
  run(c.command);
  // A removed object is recognised by its emptied instance name and reported as -1, whatever its
  // state field still holds.
  auto state = [&](int r, int n) { return obj(r, n).instance.empty() ? -1 : obj(r, n).zustand; };
  EXPECT_EQ(state(1, 1), c.hall1);
  EXPECT_EQ(state(1, 3), c.hall3);
  EXPECT_EQ(state(2, 1), c.attic);
  EXPECT_EQ(queue(1, 1), c.queue);
  // Counts the refusals, each named on the console. For 11 and -3 a single line is expected: the
  // refusal at the hall's first door ends the command before the attic's door is tried.
  EXPECT_EQ(consolelines("is not one of 0..10"), c.lines);
}

// The queue expected when setobj leaves every place empty.
const std::vector<int> kEmpty(10, N);

// Worked case: "-1" with the doors at 3 gives 3 - 1 = 2, a relative change for the first match of
// each room. With the doors at 0 it gives 0 - 1 = -1, which removes every match. In the queued
// case, 12 and 1 - 2 = -1 are each refused, leaving empty places, and this happens at two doors,
// giving 4 lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetobjState,
    ::testing::Values(
        // -1 evaluated removes every match, both doors of the hall included.
        StateCase{"minus one removes every match", "setobj(door;-1)", 0, -1, -1, -1, kEmpty, 0},
        StateCase{"a variable holding minus one", "setobj(door;[gone])", 3, -1, -1, -1, kEmpty, 0},
        // A leading sign is relative to the state the door has.
        StateCase{"minus one from state 3 is state 2", "setobj(door;-1)", 3, 2, 3, 2, kEmpty, 0},
        StateCase{"plus one", "setobj(door;+1)", 3, 4, 3, 4, kEmpty, 0},
        StateCase{"state 0 hides", "setobj(door;0)", 3, 0, 3, 0, kEmpty, 0},
        StateCase{"state 10", "setobj(door;10)", 3, 10, 3, 10, kEmpty, 0},
        StateCase{"11 changes nothing", "setobj(door;11)", 3, 3, 3, 3, kEmpty, 1},
        StateCase{"below minus one changes nothing", "setobj(door;-3)", 0, 0, 0, 0, kEmpty, 1},
        // "-2" is relative too: to the state the door had.
        StateCase{"a queued state outside 0..10 is left out", "setobj(door;2;12;3;-2)", 1, 2, 1, 2,
                  std::vector<int>{N, 3, N, N, N, N, N, N, N, N}, 4}),
    NameFrom<&StateCase::name>{});

// Skipping still checks each state: 11 and 300 are refused at both the hall's first door and the
// attic's, and the object keeps 5, the last accepted one.
TEST_F(Objects, SetobjSkippedRefusesAStateOutsideTheRangeAndKeepsTheLastGoodOne) {
  skipping();
  run("setobj(door;2;5;11;300)");
  EXPECT_EQ(obj(1, 1).zustand, 5);
  EXPECT_EQ(consolelines("is not one of 0..10"), 4) << "two refused states, for each door";
}

TEST_F(Objects, SetobjRemovalGoesOnWithinTheRoomThenStopsAtStateEleven) {
  // The hall's first door is at 0 (removed by -1); the second at 12 makes -1 give 11, which
  // ends the command: the attic's door is not reached.
  obj(1, 1).zustand = 0;
  obj(1, 3).zustand = 12;
  run("setobj(door;-1)");
  EXPECT_TRUE(obj(1, 1).instance.empty());
  // The second door stays at 12: the computed 11 is never applied.
  EXPECT_EQ(obj(1, 3).zustand, 12);
  EXPECT_EQ(obj(2, 1).zustand, 1);
}

TEST_F(Objects, ARemovedObjectIsNeverFoundAgain) {
  obj(1, 1).zustand = 0;
  obj(1, 3).zustand = 0;
  obj(2, 1).zustand = 0;
  run("setobj(door;-1)");
  // The removed doors now have empty names, yet a command with an empty name still finds none of
  // them.
  run("setobj(;4)");
  run("instobj(;4)");
  for (auto [r, n] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{2, 1}})
    EXPECT_EQ(obj(r, n).zustand, 0);
}

// ---- instobj --------------------------------------------------------------------------------

TEST_F(Objects, InstobjRemembersThePermanentStateOnceForEveryMatch) {
  // A different state on the second hall door shows that instobj remembers each match's own state,
  // not one shared value.
  obj(1, 3).zustand = 6;
  run("instobj(door;3;4)");
  // "+2" is relative to the 3 the first instobj gave, so every door ends at 5.
  run("instobj(door;+2)");
  EXPECT_EQ(obj(1, 1).zustand, 5);
  EXPECT_EQ(obj(1, 1).inst_zustand, 1) << "the first instobj's state is kept";
  EXPECT_EQ(obj(1, 3).zustand, 5) << "every match in the room, not only the first";
  EXPECT_EQ(obj(1, 3).inst_zustand, 6);
  EXPECT_EQ(obj(2, 1).inst_zustand, 1);
  EXPECT_EQ(queue(1, 1), kEmpty) << "the second instobj emptied the queue";
  run("setobj(door;2)");
  // A later setobj makes the state permanent again by clearing the remembered one to -1.
  EXPECT_EQ(obj(1, 1).inst_zustand, -1);
}

TEST_F(Objects, InstobjRefusesAStateOutsideTheRange) {
  // Both commands are refused: 11 outright, and "-2" because 1 - 2 = -1 lies outside 0..10.
  // Neither the state, the remembered state nor the queue changes.
  run("instobj(door;11;2)");
  run("instobj(door;-2)");
  EXPECT_EQ(obj(1, 1).zustand, 1);
  EXPECT_EQ(obj(1, 1).inst_zustand, -1) << "nothing remembered either";
  EXPECT_EQ(queue(1, 1), kEmpty);
  // One line for each of the three doors in each of the two commands.
  EXPECT_EQ(consolelines("instobj: state"), 6);
}

TEST_F(Objects, InstobjIsSkippedInASkippedCutscene) {
  skipping();
  run("instobj(door;3)");
  EXPECT_EQ(obj(1, 1).zustand, 1);
}

// ---- setobjlight ----------------------------------------------------------------------------

TEST_F(Objects, SetobjlightSetsTheTargetAndWithoutAFadeTheLightAtOnce) {
  // Each colour channel may be absolute or relative; "-55" and "+0" apply to the loaded light of
  // 255, giving 200 and 255.
  run("setobjlight(door;100;-55;+0)");
  EXPECT_EQ(obj(1, 1).lightsoll.get(1), 100);
  EXPECT_EQ(obj(1, 1).lightsoll.get(2), 200) << "relative to the light it had";
  EXPECT_EQ(obj(1, 1).lightsoll.get(3), 255);
  EXPECT_EQ(obj(1, 1).lightist.get(2), 200);
  EXPECT_EQ(obj(2, 1).lightist.get(1), 100);
  // Only the first door of each room is lit; the hall's second door keeps 255.
  EXPECT_EQ(obj(1, 3).lightist.get(1), 255);
  // Both the word "Fade" in any case and "true" ask for a fade: the target changes, while the
  // current light stays where the first command left it.
  for (const char* fade : {"Fade", "true"}) {
    run(std::string("setobjlight(door;10;10;10;") + fade + ")");
    EXPECT_EQ(obj(1, 1).lightsoll.get(1), 10);
    EXPECT_EQ(obj(1, 1).lightist.get(1), 100) << "the tick eases it";
  }
}

// ---- moveobj --------------------------------------------------------------------------------

struct MoveCase {
  // One row of the moveobj test: the crate's start, the command and every field the move is
  // expected to set.
  const char* name;
  eng::point from;  // sollpos and position before
  const char* command;
  eng::point to;
  double speed;
  eng::floatpoint shares;
  int32_t movetime;
  int32_t wait;  // actionwait afterwards
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveObj : public Objects, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveObj, SetsTargetSpeedAndWait) {
  const MoveCase& c = GetParam();
  // The crate is placed in the cellar, where no other object shares its name, so each command
  // moves only it.
  eng::Rroomobj& crate = place(3, 1, "crate", float(c.from.X), float(c.from.Y));
  // Non-default shares and time, so the cases that keep these fields can show it.
  crate.speedxy = {0.25f, 0.75f};
  crate.movetime = 123;
  run(c.command);
  EXPECT_EQ(crate.sollpos, c.to);
  EXPECT_DOUBLE_EQ(crate.movespeed, c.speed);
  EXPECT_EQ(crate.speedxy, c.shares);
  EXPECT_EQ(crate.movetime, c.movetime);
  EXPECT_EQ(s().actionwait, c.wait);
}

// The wait values fit the longer axis divided by the speed, plus one: 100 / 2 + 1 = 51, 40 / 13 +
// 1 = 4 and 7 / 1 + 1 = 8. The shares put 1 on the longer axis and the ratio on the other, as in
// 50 / 100 = 0.5. The rows map speed 1 to 25, 2 to 21, 3 to 18, 5 to 13 and 9 to 1, and a speed of
// 9999 means the crate is there at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveObj,
    ::testing::Values(
        MoveCase{"relative left from 100",
                 {100, 50},
                 "moveobj(crate;-10;+0;0)",
                 {90, 50},
                 9999,
                 {1, 0},
                 123,
                 0},
        MoveCase{"relative left from 0",
                 {0, 50},
                 "moveobj(crate;-10;+0;0)",
                 {-10, 50},
                 9999,
                 {1, 0},
                 123,
                 0},
        MoveCase{"ten pixels right at once",
                 {100, 50},
                 "moveobj(crate;+10;+0;0)",
                 {110, 50},
                 9999,
                 {1, 0},
                 123,
                 0},
        MoveCase{"in 1000 ms, waiting",
                 {0, 0},
                 "moveobj(crate;100;50;1000ms;wait)",
                 {100, 50},
                 2.0,
                 {1, 0.5f},
                 1000,
                 51},
        MoveCase{"MS in capitals",
                 {0, 0},
                 "moveobj(crate;50;100;500MS;Wait)",
                 {50, 100},
                 4.0,
                 {0.5f, 1},
                 500,
                 26},
        MoveCase{"no time is at once",
                 {0, 0},
                 "moveobj(crate;100;0;0ms;wait)",
                 {100, 0},
                 9999,
                 {1, 0},
                 0,
                 1},
        MoveCase{"a tie counts as horizontal",
                 {0, 0},
                 "moveobj(crate;30;30;3)",
                 {30, 30},
                 18,
                 {1, 1},
                 123,
                 0},
        MoveCase{"speed 1", {0, 0}, "moveobj(crate;100;0;1;wait)", {100, 0}, 25, {1, 0}, 123, 5},
        MoveCase{"speed 9", {0, 0}, "moveobj(crate;0;7;9;wait)", {0, 7}, 1, {0, 1}, 123, 8},
        MoveCase{"speed 5", {0, 0}, "moveobj(crate;40;0;5;wait)", {40, 0}, 13, {1, 0}, 123, 4},
        MoveCase{"a speed past 9 is at once",
                 {0, 0},
                 "moveobj(crate;40;0;12;wait)",
                 {40, 0},
                 9999,
                 {1, 0},
                 123,
                 1},
        MoveCase{"no distance keeps the shares",
                 {5, 5},
                 "moveobj(crate;5;5;2;wait)",
                 {5, 5},
                 21,
                 {0.25f, 0.75f},
                 123,
                 1},
        // A time below zero would leave a wait below zero, which never counts down.
        MoveCase{"a negative time waits for nothing",
                 {0, 0},
                 "moveobj(crate;10;0;-100ms;wait)",
                 {10, 0},
                 9999,
                 {1, 0},
                 -100,
                 0},
        MoveCase{"minus 10 ms still waits a tick",
                 {0, 0},
                 "moveobj(crate;10;0;-10ms;wait)",
                 {10, 0},
                 9999,
                 {1, 0},
                 -10,
                 1}),
    NameFrom<&MoveCase::name>{});

// During a skipped cutscene both a timed move and a speed move arrive at once, and neither sets a
// wait.
TEST_F(Objects, MoveobjSkippedArrivesAtOnceAndSetsNoWait) {
  eng::Rroomobj& crate = place(3, 1, "crate");
  skipping();
  // The wait is cleared first, so the final check sees only what these two moves set.
  s().actionwait = 0;
  run("moveobj(crate;100;0;1000ms;wait)");
  EXPECT_EQ(crate.sollpos, (eng::point{100, 0}));
  EXPECT_EQ(crate.movetime, 0);
  EXPECT_DOUBLE_EQ(crate.movespeed, 9999);
  run("moveobj(crate;200;0;9;wait)");
  EXPECT_DOUBLE_EQ(crate.movespeed, 9999);
  EXPECT_EQ(s().actionwait, 0);
}

TEST_F(Objects, ANegativeTimeIsNamedOnTheConsole) {
  place(3, 1, "crate");
  run("moveobj(crate;10;0;-100ms;wait)");
  EXPECT_EQ(consolelines("moveobj: a negative time"), 1);
}

// Where the script that moves the object waits: the source the command came from.
struct MoveWaitCase {
  const char* name;
  const char* source;
  // A pointer to the engine field that holds this source's wait. It is null for a function, whose
  // wait lives in scriptfunctions.
  int32_t eng::Engine::*counter;  // null: function 3's
};

void PrintTo(const MoveWaitCase& c, std::ostream* os) { *os << c.name; }

class MoveWait : public Objects, public ::testing::WithParamInterface<MoveWaitCase> {};

TEST_P(MoveWait, GoesToTheRunningSource) {
  const MoveWaitCase& c = GetParam();
  place(3, 1, "crate");
  eng::runfrom(c.source, "moveobj(crate;100;0;1000ms;wait)");
  // Dereferences the member pointer on the engine, or reads function 3's wait when there is none.
  const int32_t got = c.counter ? s().*c.counter : s().scriptfunctions.get(3).warten;
  EXPECT_EQ(got, 51);
  // All five wait counters are added together: if their sum is 51, only the counter that was read
  // holds the wait.
  int others = s().actionwait + s().mainwait + s().loop1wait + s().loop2wait +
               s().scriptfunctions.get(3).warten;
  EXPECT_EQ(others, 51) << "no other source waits";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MoveWait,
    ::testing::Values(MoveWaitCase{"action queue", eng::kSourceAction, &eng::Engine::actionwait},
                      MoveWaitCase{"cutscene", eng::kSourceCutscene, &eng::Engine::actionwait},
                      MoveWaitCase{"enter and exit", eng::kSourceEnterExit,
                                   &eng::Engine::actionwait},
                      MoveWaitCase{"main script", eng::kSourceMain, &eng::Engine::mainwait},
                      MoveWaitCase{"first loop", eng::kSourceLoop1, &eng::Engine::loop1wait},
                      MoveWaitCase{"second loop", eng::kSourceLoop2, &eng::Engine::loop2wait},
                      MoveWaitCase{"function", "obf3", nullptr}),
    NameFrom<&MoveWaitCase::name>{});

// ---- group ----------------------------------------------------------------------------------

class Groups : public Objects {
 protected:
  // Two objects at fractional places, so the test shows how the offsets are rounded: 100.4 counts
  // as 100 and 179.6 as 180.
  void SetUp() override {
    Objects::SetUp();
    place(3, 1, "a", 100.4f, 200);
    place(3, 2, "b", 150, 179.6f);
  }
};

TEST_F(Groups, OffsetsAreFromTheSmallestXAndY) {
  // The group's name and its member names are stored in lower case.
  run("group(Boxes;A;b)");
  const eng::RGroup& g = s().groups.get(1);
  EXPECT_EQ(g.name, "boxes");
  EXPECT_EQ(g.objs.get(1), "a");
  EXPECT_EQ(g.objs.get(2), "b");
  EXPECT_EQ(g.objs.get(3), "");
  // The least x is 100 and the least y is 180, so a gets (100 - 100, 200 - 180) and b gets (150 -
  // 100, 180 - 180).
  EXPECT_EQ(g.objxy.get(1), (eng::point{0, 20}));
  EXPECT_EQ(g.objxy.get(2), (eng::point{50, 0}));
  // An unused member counts as standing at 9999, so its offset is taken from the same minimum.
  EXPECT_EQ(g.objxy.get(3), (eng::point{9999 - 100, 9999 - 180})) << "unused members too";
}

// A member whose name stands in several rooms is placed by the first object of that name in each
// named room: the last such room gives its place, and every one of them counts for the least x
// and y. The door of the room with no name, and a second door of the hall, do not count.
TEST_F(Groups, AMemberInSeveralRoomsIsPlacedByTheFirstOfItsNameInEach) {
  obj(1, 1).position = {10, 50};
  obj(1, 3).position = {5, 5};
  obj(2, 1).position = {40, 60};
  obj(4, 1).position = {0, 0};
  // Least x is min(10, 40, 100) = 10 and least y is min(50, 60, 200) = 50. The door takes the
  // attic's (40, 60), giving (30, 10); a gives (90, 150).
  run("group(doors;door;a)");
  const eng::RGroup& g = s().groups.get(1);
  EXPECT_EQ(g.objxy.get(1), (eng::point{30, 10})) << "the attic's door, less the hall's";
  EXPECT_EQ(g.objxy.get(2), (eng::point{90, 150}));
}

TEST_F(Groups, AnAbsoluteMoveKeepsTheArrangementARelativeOneShiftsEveryMember) {
  run("group(boxes;a;b)");
  // An absolute target is the group's corner, so each member goes to the target plus its offset: a
  // to (300, 320) and b to (350, 300).
  run("moveobj(boxes;300;300;0)");
  EXPECT_EQ(obj(3, 1).sollpos, (eng::point{300, 320}));
  EXPECT_EQ(obj(3, 2).sollpos, (eng::point{350, 300}));
  run("moveobj(boxes;+10;-5;0)");
  EXPECT_EQ(obj(3, 1).sollpos, (eng::point{310, 315}));
  EXPECT_EQ(obj(3, 2).sollpos, (eng::point{360, 295}));
  // x is relative, so each member's x shifts by 0; y is absolute, so each member's y is 400 plus
  // its offset.
  run("moveobj(boxes;+0;400;0)");
  EXPECT_EQ(obj(3, 1).sollpos, (eng::point{310, 420})) << "each axis decides on its own";
  EXPECT_EQ(obj(3, 2).sollpos, (eng::point{360, 400}));
}

TEST_F(Groups, ASlotIsReusedByNameElseTheFirstFreeElseTheFirst) {
  // Slots 1 to 24 are filled with other groups, leaving slot 25 as the only free one.
  for (int g = 1; g <= 24; ++g) s().groups[g].name = "g" + std::to_string(g);
  run("group(boxes;a)");
  EXPECT_EQ(s().groups.get(25).name, "boxes") << "slot 25 is the first free one";
  run("group(boxes;b)");
  EXPECT_EQ(s().groups.get(25).objs.get(1), "b");
  // With every slot from 1 to 25 taken and no name matching, the new group overwrites slot 1.
  run("group(more;a)");
  EXPECT_EQ(s().groups.get(1).name, "more");
}

TEST_F(Groups, AGroupInTheLastSlotIsFoundByEveryCommand) {
  for (int g = 1; g <= 24; ++g) s().groups[g].name = "g" + std::to_string(g);
  run("group(boxes;a;b)");
  ASSERT_EQ(s().groups.get(25).name, "boxes");
  // Each of the three commands must find a group stored in slot 25.
  run("setobj(boxes;3)");
  run("setobjlight(boxes;1;2;3)");
  run("moveobj(boxes;0;0;0)");
  for (int n : {1, 2}) {
    EXPECT_EQ(obj(3, n).zustand, 3);
    EXPECT_EQ(obj(3, n).lightist.get(3), 3);
  }
  // The move to (0, 0) puts a at its offset (0, 20).
  EXPECT_EQ(obj(3, 1).sollpos, (eng::point{0, 20}));
}

TEST_F(Groups, StateElevenStopsTheRestOfTheGroup) {
  obj(3, 1).zustand = 9;
  obj(3, 2).zustand = 1;
  // b is listed first, so it is the group's first member.
  run("group(boxes;b;a)");
  // b goes from 1 to 3. For a, 9 + 2 = 11, which ends the command, so a stays 9.
  run("setobj(boxes;+2)");
  EXPECT_EQ(obj(3, 2).zustand, 3) << "the first member";
  run("setobj(boxes;+8)");
  EXPECT_EQ(obj(3, 2).zustand, 3) << "11 for the first member ends the command";
  EXPECT_EQ(obj(3, 1).zustand, 9);
}

TEST_F(Groups, InAFunctionTheLastMemberDecidesTheWait) {
  run("group(boxes;a;b)");
  // a at (100, 200) goes to (300, 320): 200 pixels; b at (150, 180) to (350, 300): 200 and 120.
  obj(3, 2).position = {300, 300};
  eng::runfrom("obf2", "moveobj(boxes;300;300;5;wait)");
  EXPECT_EQ(s().scriptfunctions.get(2).warten, 50 / 13 + 1);
  EXPECT_EQ(obj(3, 1).sollpos, (eng::point{300, 320}));
}

}  // namespace
}  // namespace scripttest
