// The walking commands: targets, facings and the waits of the source that runs
// them, and the walk carried out by the tick until the waiting source goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/casename.h"
#include "support/walkroom.h"
#include "world/characters.h"

namespace {

using eng::Engine;
using eng::point;
using testing_support::NameFrom;
using testing_support::WalkRoom;

class WalkCommands : public WalkRoom {
 protected:
  // Bob is roomchar 1 on cell (10, 10) of the hall, and every case starts from there.
  void SetUp() override {
    WalkRoom::SetUp();
    put(1, "bob", {10, 10});
  }
  eng::Rroomchar& bob() { return s().roomchars[1]; }
};

struct TargetCase {
  const char* name;
  const char* command;
  point walkto;
  int lookto;
  bool running = false;
};

class WalkTarget : public WalkCommands, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(WalkTarget, SetsTargetFacingAndRun) {
  const TargetCase& c = GetParam();
  // Only the "nobody controlled" case sets the player to kNobody. self then names no one, so bob
  // stays where he is.
  s().playername = std::string(c.name) == "nobody controlled" ? eng::kNobody : "bob";
  // A queued animation value in slot 1. A walk that changes the target clears it to 0; when the
  // target stays (10, 10), it is kept.
  bob().zustandspeicher[1] = 20;
  eng::docommand(c.command);
  EXPECT_EQ(bob().walkto, c.walkto);
  EXPECT_EQ(bob().lookto, c.lookto);
  EXPECT_EQ(bob().isrunning, c.running);
  EXPECT_EQ(bob().zustandspeicher[1], (c.walkto == point{10, 10} ? 20 : 0))
      << "queued animations dropped by a walk";
}

// Worked cases: a target beyond the map clamps to (192, 96), and "+2;+0" adds to the current cell.
// lookto 999 means no facing. Only 1 to 4 are facings (stepto shows 2 for up and 3 for right), so
// 10 and dontwait are not. "RunTo" with its stray space still parses and sets isrunning.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkTarget,
    ::testing::Values(
        TargetCase{"beyond the map walks to its edge", "walkto(bob;300;200)", {192, 96}, 999},
        TargetCase{"relative to the current cell", "walkto(bob;+2;+0)", {12, 10}, 999},
        TargetCase{"a target left of the map is the planner's", "walkto(bob;0;0)", {0, 0}, 999},
        TargetCase{"a facing digit", "walkto(bob;10;5;4)", {10, 5}, 4},
        TargetCase{"a number that is no facing", "walkto(bob;10;5;10)", {10, 5}, 999},
        TargetCase{"dontwait is no facing", "walkto(bob;10;5;dontwait)", {10, 5}, 999},
        TargetCase{"runto runs", "RunTo (bob;20;5;2)", {20, 5}, 2, true},
        TargetCase{"stepto up", "stepto(bob;up)", {10, 9}, 2},
        TargetCase{"stepto right", "stepto(bob;Right)", {11, 10}, 3},
        TargetCase{"stepto elsewhere does nothing", "stepto(bob;away)", {10, 10}, 999},
        TargetCase{"self is the player", "walkto(self;3;4)", {3, 4}, 999},
        TargetCase{"nobody controlled", "walkto(self;3;4)", {10, 10}, 999}),
    NameFrom<&TargetCase::name>{});

TEST_F(WalkCommands, NotMoveableOrRidingIgnoresWalks) {
  // Runs two setups, each on a freshly put bob: one not moveable, one linked. put restores him
  // first, so the second setup does not inherit the first.
  for (auto setup : {std::function<void()>([&] { bob().moveable = false; }),
                     std::function<void()>([&] { bob().islinked = true; })}) {
    put(1, "bob", {10, 10});
    setup();
    for (const char* c : {"walkto(bob;20;20)", "runto(bob;20;20)", "stepto(bob;up)"})
      eng::docommand(c);
    EXPECT_EQ(bob().walkto, (point{10, 10}));
  }
}

// ---- Waits
// -------------------------------------------------------------------------------------

struct WalkWaitCase {
  const char* name;
  // source puts the engine into one script context. wait picks the counter that context waits on,
  // and flag reads the matching per-character flag that lets the tick release that source.
  std::function<void(Engine&)> source;
  std::function<int32_t&(Engine&)> wait;
  std::function<bool(const eng::Rroomchar&)> flag;
};

class WalkWait : public WalkCommands, public ::testing::WithParamInterface<WalkWaitCase> {};

TEST_P(WalkWait, TheRunningSourceWaitsForTheWalker) {
  const WalkWaitCase& c = GetParam();
  c.source(s());
  eng::docommand("walkto(bob;20;10;DontWait)");
  // The counter holds -1 while the walk lasts. "DontWait" with capitals is not taken as the
  // option, so the source waits.
  EXPECT_EQ(c.wait(s()), -1) << "\"DontWait\" is not \"dontwait\"";
  EXPECT_TRUE(c.flag(bob()));
  // Counts how many of the five counters are non-zero, to show that the wait went to one source
  // only.
  int waits = (s().actionwait != 0) + (s().mainwait != 0) + (s().loop1wait != 0) +
              (s().loop2wait != 0) + (s().scriptfunctions[3].warten != 0);
  EXPECT_EQ(waits, 1) << "no other source waits";

  // Resets the counter and repeats with lower-case dontwait, first in the fourth place and then in
  // the fifth (after a facing). Neither waits or sets the flag.
  c.wait(s()) = 0;
  put(1, "bob", {10, 10});
  eng::docommand("walkto(bob;20;10;dontwait)");
  eng::docommand("walkto(bob;20;10;1;dontwait)");
  EXPECT_EQ(c.wait(s()), 0);
  EXPECT_FALSE(c.flag(bob()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkWait,
    ::testing::Values(WalkWaitCase{"cutscene", [](Engine& st) { st.cutmode.incutscene = true; },
                                   [](Engine& st) -> int32_t& { return st.actionwait; },
                                   [](const eng::Rroomchar& c) { return c.dowait; }},
                      WalkWaitCase{"dialogue", [](Engine& st) { st.textmode.intextscene = true; },
                                   [](Engine& st) -> int32_t& { return st.actionwait; },
                                   [](const eng::Rroomchar& c) { return c.dowait; }},
                      WalkWaitCase{
                          "function in a cutscene",
                          [](Engine& st) {
                            // The function case needs both the cutscene and a running function 3.
                            // It waits on that function's warten and on dowait5 entry 3.
                            st.cutmode.incutscene = true;
                            st.runningfunction = true;
                            st.currentfunction = 3;
                          },
                          [](Engine& st) -> int32_t& { return st.scriptfunctions[3].warten; },
                          [](const eng::Rroomchar& c) { return c.dowait5.get(3); }},
                      WalkWaitCase{"loop 1", [](Engine& st) { st.runningloop1 = true; },
                                   [](Engine& st) -> int32_t& { return st.loop1wait; },
                                   [](const eng::Rroomchar& c) { return c.dowait2; }},
                      WalkWaitCase{"loop 2", [](Engine& st) { st.runningloop2 = true; },
                                   [](Engine& st) -> int32_t& { return st.loop2wait; },
                                   [](const eng::Rroomchar& c) { return c.dowait3; }},
                      WalkWaitCase{"main script", [](Engine& st) { st.runningmain = true; },
                                   [](Engine& st) -> int32_t& { return st.mainwait; },
                                   [](const eng::Rroomchar& c) { return c.dowait4; }}),
    NameFrom<&WalkWaitCase::name>{});

// The cutscene's next command runs on the tick after the one in which the
// walker stands.
TEST_F(WalkCommands, CutsceneGoesOnTheTickAfterTheWalkerStands) {
  // Cutscene 1 walks bob three cells right and then sets done. The loop records the first tick in
  // which bob stands on his target and the tick in which done becomes 1.
  runcutscene(1, "intro", {"walkto(bob;+3;+0)", "setnum(done;1)"});
  int stood = -1, went = -1;
  for (int k = 1; k <= 100 && went < 0; ++k) {
    tick();
    if (stood < 0 && arrived(1) && eng::standinganimation(bob().aktion)) stood = k;
    if (went < 0 && gameint("done").wert == 1) went = k;
  }
  ASSERT_GT(stood, 0);
  EXPECT_EQ(went, stood + 1);
  EXPECT_EQ(bob().walkto, (point{13, 10}));
}

// A character in a room no room has cannot take a step: its walk commands are
// refused with a console line, so a cutscene does not wait for ever.
TEST_F(WalkCommands, ACharacterInNoKnownRoomDoesNotHoldTheCutscene) {
  // "attic" matches no room, so the walk commands cannot place a step.
  bob().iswhere = "attic";
  runcutscene(1, "intro",
              {"walkto(bob;+3;+0)", "runto(bob;5;5)", "stepto(bob;up)", "setnum(done;1)"});
  tick(20);
  EXPECT_EQ(gameint("done").wert, 1);
  EXPECT_EQ(bob().walkto, (point{10, 10}));
  EXPECT_TRUE(eng::standinganimation(bob().aktion));
  // Three refused walk commands give three lines, two under walkto and one under runto. The
  // cutscene still finishes within 20 ticks.
  EXPECT_EQ(consolelines("walkto: bob stands in no room"), 2);
  EXPECT_EQ(consolelines("runto: bob stands in no room"), 1);
}

// ---- follow, lookto, beamto
// --------------------------------------------------------------------

struct FollowCase {
  const char* name;
  point from;                // bob's cell
  std::vector<point> walls;  // blocked cells of the hall
  point expected;            // bob's target; (10, 10) when none is found
};

class Follow : public WalkCommands, public ::testing::WithParamInterface<FollowCase> {};

// Anna stands on (50, 40); bob ends three cells and more off her, first on his
// own side.
TEST_P(Follow, TriesTheCellsBesideTheTargetInOrder) {
  // Anna is roomchar 2 on (50, 40). The walls block cells of room 1's walk map.
  const FollowCase& c = GetParam();
  put(2, "anna", {50, 40});
  moveto(1, c.from);
  for (point w : c.walls) s().rooms[1].walkmap.setblocked(w.X, w.Y, 1);
  eng::docommand("follow(bob;anna)");
  EXPECT_EQ(bob().walkto, c.expected);
  if (c.expected != c.from) {
    // The lookto is stored on bob to run when he arrives, and only when a target was found.
    EXPECT_EQ(bob().lookbackup, "lookto (bob ;anna)");
  }
  EXPECT_EQ(s().actionwait, 0) << "outside a cutscene nothing waits";
}

// Returns the four cells k + 3 to the left, k + 1 above, k + 3 to the right and k + 1 below anna
// at (50, 40). k = 1 gives (46, 40), (50, 38), (54, 40) and (50, 42), which are the targets the
// follow cases expect in that order.
std::vector<point> ring(int k) {
  return {{50 - 3 - k, 40}, {50, 39 - k}, {53 + k, 40}, {50, 41 + k}};
}

// Joins rings 1 to 7, 28 cells, enough to block every cell that follow tries.
std::vector<point> allrings() {
  std::vector<point> all;
  for (int k = 1; k <= 7; ++k)
    for (point p : ring(k)) all.push_back(p);
  return all;
}

// Coming from the left, the order is left, above, the far side, then below. Coming from the right,
// the right-hand cell is taken first.
INSTANTIATE_TEST_SUITE_P(
    Cases, Follow,
    ::testing::Values(FollowCase{"from the left", {10, 40}, {}, {46, 40}},
                      FollowCase{"from the right", {90, 40}, {}, {54, 40}},
                      FollowCase{"left side blocked goes above", {10, 40}, {{46, 40}}, {50, 38}},
                      FollowCase{"then the far side", {10, 40}, {{46, 40}, {50, 38}}, {54, 40}},
                      FollowCase{"then below", {10, 40}, {{46, 40}, {50, 38}, {54, 40}}, {50, 42}},
                      FollowCase{"no free cell in reach", {10, 40}, allrings(), {10, 40}}),
    NameFrom<&FollowCase::name>{});

// Bob comes down from above to the cell right of anna; he faces her in the tick he stands
// there, not before, and the turn is done once.
TEST_F(WalkCommands, AFollowerTurnsToTheOneFollowedWhenHeStands) {
  put(2, "anna", {50, 40});
  moveto(1, {50, 10});
  eng::docommand("follow(bob;anna)");
  // From straight above, the cell right of anna is the target.
  ASSERT_EQ(bob().walkto, (point{54, 40}));
  int k = 1;
  for (; k <= 300; ++k) {
    tick();
    if (arrived(1) && eng::standinganimation(bob().aktion)) break;
    // On each walking tick the stored lookto is kept, and bob never faces left before he stands.
    ASSERT_EQ(bob().lookbackup, "lookto (bob ;anna)") << "kept while walking, tick " << k;
    ASSERT_NE(bob().startdirection, eng::dirleft) << "tick " << k;
  }
  ASSERT_LE(k, 300) << "bob never stood";
  EXPECT_EQ(bob().startdirection, eng::dirleft) << "turned in the tick he stood";
  EXPECT_EQ(bob().lookbackup, "");
  // Turning him away afterwards shows the cleared lookbackup is not run a second time.
  bob().startdirection = eng::dirdown;
  tick(5);
  EXPECT_EQ(bob().startdirection, eng::dirdown) << "the turn is not made again";
}

// What is left for standing still also waits for a turn under way: from left to right bob
// faces the back for three ticks first.
TEST_F(WalkCommands, WhatIsLeftForStandingWaitsForATurnToEnd) {
  // Bob faces left with a pending facing to the right. After one tick he faces up, since the turn
  // goes through the back.
  put(1, "bob", {10, 10}, "hall", eng::dirleft);
  bob().lookto = eng::dirright;
  tick();
  ASSERT_EQ(bob().startdirection, eng::dirup);
  bob().lookbackup = "setnum(ran;+1)";
  std::vector<int> ran;
  for (int k = 0; k < 4; ++k) {
    tick();
    ran.push_back(gameint("ran").wert);
  }
  // The lookbackup set after the first tick runs on the third tick after it, once the turn has
  // ended, and only once.
  EXPECT_EQ(ran, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(WalkCommands, FollowWithNoCellStillWaitsInACutscene) {
  put(2, "anna", {50, 40});
  // With every ring cell blocked, follow finds no target. In a cutscene it still sets actionwait
  // to -1 and dowait.
  for (point p : allrings()) s().rooms[1].walkmap.setblocked(p.X, p.Y, 1);
  s().cutmode.incutscene = true;
  eng::docommand("follow(bob;anna)");
  EXPECT_EQ(bob().walkto, (point{10, 10}));
  EXPECT_EQ(s().actionwait, -1);
  EXPECT_TRUE(bob().dowait);
}

struct LookCase {
  const char* name;
  point anna;
  int backup;
  // facing is the expected startdirection. backup and backupafter are the animation to return to,
  // before and after the turn.
  int facing, backupafter;
};

class LookTo : public WalkCommands, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookTo, FacesTheTargetAndTurnsTheAnimationToReturnTo) {
  const LookCase& c = GetParam();
  // From the test data: a backup of 0 stays 0, 33 becomes 3 when facing right, 4 becomes 5 when
  // facing up, 34 becomes 6 when facing left, and 20 is unchanged.
  put(2, "anna", c.anna);
  bob().aktionbackup = c.backup;
  eng::docommand("lookto(bob;anna)");
  EXPECT_EQ(bob().startdirection, c.facing);
  EXPECT_EQ(bob().aktionbackup, c.backupafter);
}

// Bob stands on (10, 10); the cell distance is taken from his position + 1, a
// tie horizontal.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookTo,
    ::testing::Values(LookCase{"two right two down is a tie: right", {12, 12}, 0, 3, 0},
                      LookCase{"farther down than right", {11, 14}, 0, 1, 0},
                      LookCase{"up", {10, 3}, 0, 2, 0}, LookCase{"left", {3, 11}, 0, 4, 0},
                      LookCase{"standing animation turns along", {12, 10}, 33, 3, 3},
                      LookCase{"walking animation turns along", {10, 3}, 4, 2, 5},
                      LookCase{"left walking returns as right walking", {3, 10}, 34, 4, 6},
                      LookCase{"another animation stays", {3, 10}, 20, 4, 20}),
    NameFrom<&LookCase::name>{});

TEST_F(WalkCommands, LookToADigitOrSomeoneElsewhere) {
  // A digit sets the facing directly. A target in another room leaves the facing as it was.
  eng::docommand("lookto(bob;2)");
  EXPECT_EQ(bob().startdirection, 2);
  put(2, "anna", {12, 10}, "yard");
  eng::docommand("lookto(bob;anna)");
  EXPECT_EQ(bob().startdirection, 2) << "another room: nothing happens";
}

struct BeamCase {
  const char* name;
  std::string command;
  bool ghost;
  bool beamed;
};

class BeamTo : public WalkCommands, public ::testing::WithParamInterface<BeamCase> {};

// Anna (a ghost in some cases) stands on (30, 20) of the yard.
TEST_P(BeamTo, PutsTheCharacterOnAFreeCell) {
  const BeamCase& c = GetParam();
  // Character 2 is a ghost. Giving anna sourcenum 2 makes her a ghost too, and a beam may land on
  // her cell.
  s().characters[2].name = "spirit";
  s().characters[2].ghost = true;
  eng::Rroomchar& anna = put(2, "anna", {30, 20}, "yard");
  if (c.ghost) anna.sourcenum = 2;
  // Blocks cell (40, 20) of the yard, which is room 2.
  s().rooms[2].walkmap.setblocked(40, 20, 1);
  bob().aktionbackup = 2;
  eng::docommand(c.command);
  EXPECT_EQ(bob().iswhere, c.beamed ? "yard" : "hall");
  // A successful beam sets actionwait to 1 and puts bob on a cell with walkto equal to lastpos, so
  // no walk is left. His animation becomes aktionbackup 2.
  EXPECT_EQ(s().actionwait, c.beamed ? 1 : 0);
  if (c.beamed) {
    EXPECT_EQ(bob().walkto, bob().lastpos);
    EXPECT_EQ(bob().aktion, 2) << "the script's animation ended";
    EXPECT_EQ(cellof(1), bob().walkto);
  }
}

// "Yard" matches regardless of case. A beam is refused on anna or beside her (31, 20), on a
// blocked cell, off the map at x 193, or into an unknown room. (30, 21), a row off, is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamTo,
    ::testing::Values(BeamCase{"onto a free cell", "beamto(bob;Yard;5;5)", false, true},
                      BeamCase{"beside a character", "beamto(bob;yard;31;20)", false, false},
                      BeamCase{"onto a character", "beamto(bob;yard;30;20)", false, false},
                      BeamCase{"onto a ghost", "beamto(bob;yard;30;20)", true, true},
                      BeamCase{"a row off", "beamto(bob;yard;30;21)", false, true},
                      BeamCase{"onto a blocked cell", "beamto(bob;yard;40;20)", false, false},
                      BeamCase{"off the map", "beamto(bob;yard;193;20)", false, false},
                      BeamCase{"an unknown room", "beamto(bob;cellar;5;5)", false, false}),
    NameFrom<&BeamCase::name>{});

TEST_F(WalkCommands, BeamToFacing) {
  // The pending facing 3 is kept when beamto gives none, while startdirection becomes 1.
  bob().lookto = 3;
  eng::docommand("beamto(bob;yard;5;5)");
  EXPECT_EQ(bob().startdirection, 1);
  EXPECT_EQ(bob().lookto, 3) << "no facing keeps the pending one";
  eng::docommand("beamto(bob;yard;+1;+0;4)");
  // From (5, 5), "+1;+0" lands next to bob's own cell and is refused like a cell beside another
  // character.
  EXPECT_EQ(bob().walkto, (point{5, 5})) << "next to itself is refused too";
  eng::docommand("beamto(bob;yard;+3;+0;4)");
  EXPECT_EQ(bob().walkto, (point{8, 5}));
  EXPECT_EQ(bob().startdirection, 4);
  // The given facing 4 sets startdirection and resets lookto to 999.
  EXPECT_EQ(bob().lookto, 999);
  eng::docommand("beamto(bob;yard;12;5;7)");
  EXPECT_EQ(bob().walkto, (point{12, 5})) << "the beam itself happens";
  EXPECT_EQ(bob().startdirection, 4) << "a facing outside 1..4 is refused";
  // A facing of 7 is refused with a console line, while the beam itself still happens.
  EXPECT_EQ(consolelines("beamto: facing 7"), 1);
}

}  // namespace
