/*
 * Runs eng::testcondition against one small world and checks the Outcome each condition text
 * gives, plus any state the condition changes along the way. The Conditions suite pairs each
 * command with its expected outcome and an optional check that runs afterwards. BadArgument shows
 * that a malformed argument fails the condition, writes one console line and keeps the body from
 * running under both "if" and "ifnot". The remaining cases cover the once-per-name if_num warning,
 * if_ischar reading selfchar, and keycode's names.
 */
#include "scripting/conditions.h"

#include <functional>

#include "support/casename.h"
#include "scriptfixture.h"
#include "state/statenames.h"

namespace {

// Cases that read the shared world call world() themselves; IfNumWarnsOncePerName needs none of
// it.
class ConditionCases : public scripttest::ScriptTest {};

using eng::Engine;
using eng::Outcome;

// A small world every condition case reads: room 2 "kitchen" shown, with the object "door"
// (state 3 at x 40, y 80); room 3 also has a "door" (state 5 at x 50, y 90); the player "bob"
// (instance 4) stands in the kitchen holding a key; item 1 "lamp" is in state 2.
void world(Engine& s) {
  // Only rooms 2 and 3 hold objects, each a "door" with its own state and position, so the cases
  // show which door a condition reads.
  s.roomcount = 3;
  s.rooms[1].name = "hall";
  s.rooms[2].name = "kitchen";
  s.rooms[3].name = "cellar";
  // The kitchen is the shown room, so if_room(kitchen) is met and if_room(hall) is not.
  s.currentroom = 2;
  s.rooms[2].maxobj = 1;
  s.rooms[2].objekt[1].instance = "door";
  s.rooms[2].objekt[1].zustand = 3;
  s.rooms[2].objekt[1].position = {40.0f, 80.0f};
  s.rooms[3].maxobj = 2;
  s.rooms[3].objekt[2].instance = "door";
  s.rooms[3].objekt[2].zustand = 5;
  s.rooms[3].objekt[2].position = {50.0f, 90.0f};
  // Character slot 4 is bob; the table's if_ischar(bob) stays unmet until selfchar is set to 4.
  s.roomchars[4].instance = "bob";
  s.roomchars[4].iswhere = "kitchen";
  // The item is stored as "Key" while commands arrive lower case, so if_hasitem(self;key) being
  // met shows the match ignores case.
  s.roomchars[4].inventory[2] = {"Key"};
  s.playername = "bob";
  // Only list 3 holds the coin: if_hasitem(off;coin) is met, if_hasitem(bob;coin) is not.
  s.inventorylists[3] = {"coin"};
  s.itemcount = 1;
  s.items[1].name = "lamp";
  s.items[1].zustand = 2;
  // Gold holds 4, so if_num(gold;<5) is met and if_num(gold;>4) is not; mood, with its second
  // field true, holds the text "Happy" that if_string(mood;happy) matches.
  s.gameints[1] = {"gold", false, "", 4, 4.0};
  s.gameints[2] = {"mood", true, "Happy", 0, 0};
  s.gamebools[1] = {"lit", true};
  // Cutscene 5 is "talk", so if_textscene(talk;...) reads rows[5]: level 1 rows 1 to 3 hold 1, 0
  // and 255, so 1 meets "true", 0 meets "0", and 255 meets neither "true" nor "false".
  s.cutscenes[5].name = "talk";
  s.textmode.rows[5][1][1] = 1;
  s.textmode.rows[5][1][2] = 0;
  s.textmode.rows[5][1][3] = 255;
  // Lets "self" in if_textscene stand for "talk".
  s.textmode.name_of_scene = "talk";
  s.linkitem = "rope";
  // Stored as "Cake", so if_givelink(cake) shows this match ignores case too.
  s.givelinkitem = "Cake";
  s.currentverb = "look";
  // if_keypressed(a) reads the held key 65; if_keydown(esc) reads the press on key 27 and then
  // clears it.
  s.keytable[65].held = 1;
  s.keytable[27].pressed = 1;
  // if_mousewheel(up) is met on this count and sets it back to 0.
  s.mouserec.wheelisup = 10;
}

struct CondCase {
  const char* command;  // lower case, as the reader tests it
  Outcome outcome;
  // With no check given, after returns true, so cases that test only the outcome leave it out.
  std::function<bool(Engine&)> after = [](Engine&) { return true; };
};

class Conditions : public scripttest::ScriptTest, public ::testing::WithParamInterface<CondCase> {};

// The world is written afresh for every case, so a side effect of one case, such as the consumed
// Esc press, never reaches the next.
TEST_P(Conditions, TestAndSideEffect) {
  const CondCase& c = GetParam();
  world(s());
  // Streaming the command names the failing case in the output.
  EXPECT_EQ(eng::testcondition(c.command), c.outcome) << c.command;
  EXPECT_TRUE(c.after(s())) << c.command;
}

// The two plain answers; failed and neither are spelled out where a case uses them.
constexpr Outcome met = Outcome::met, unmet = Outcome::unmet;

// Traces worth noting: if_obj(door;5) is met although the kitchen door is in state 3, because the
// door in room 3 is in state 5. if_string(nothing;) compares an unset name with an empty text and
// is met. if_num(unset;0) is met and records the name in ifnumwarned. if_bool(newflag;false) is
// met and adds newflag as bool 2, unchecked. if_link(any) is met because "rope" is linked, while
// if_link([empty]) is not. if_unknown(1) and walkto(bob) give neither.
INSTANTIATE_TEST_SUITE_P(
    All19, Conditions,
    ::testing::Values(
        CondCase{"if_room(kitchen)", met}, CondCase{"if_room(hall)", unmet},
        CondCase{"if_ischar(bob)", unmet},
        CondCase{"if_mousewheel(up)", met, [](Engine& s) { return s.mouserec.wheelisup == 0; }},
        CondCase{"if_mousewheel(down)", unmet}, CondCase{"if_keypressed(a)", met},
        CondCase{"if_keypressed(b)", unmet}, CondCase{"if_keypressed(nokey)", unmet},
        CondCase{
            "if_keydown(esc)", met,
            [](Engine& s) { return s.keytable[27].pressed == 0 && s.keytable[27].timer == -1; }},
        CondCase{"if_keydown(space)", unmet}, CondCase{"if_hasitem(self;key)", met},
        CondCase{"if_hasitem(bob;coin)", unmet}, CondCase{"if_hasitem(off;coin)", met},
        CondCase{"if_hasitem(nobody;key)", unmet}, CondCase{"if_yobj(door;>79)", met},
        CondCase{"if_yobj(door;<80)", unmet}, CondCase{"if_xobj(door;40)", met},
        CondCase{"if_string(mood;happy)", met}, CondCase{"if_string(nothing;)", met},
        CondCase{"if_string(currentroom;kitchen)", met}, CondCase{"if_num(gold;<5)", met},
        CondCase{"if_num(gold;>4)", unmet},
        CondCase{"if_num(unset;0)", met,
                 [](Engine& s) { return s.ifnumwarned == eng::stringlist{"unset"}; }},
        CondCase{"if_charin(self;kitchen)", met}, CondCase{"if_charin(bob;hall)", unmet},
        CondCase{"if_focus(bob)", met}, CondCase{"if_focus(none)", unmet},
        CondCase{"if_textscene(self;1;1;true)", met}, CondCase{"if_textscene(talk;1;2;0)", met},
        CondCase{"if_textscene(talk;1;3;true)", unmet},
        CondCase{"if_textscene(talk;1;3;false)", unmet},
        CondCase{"if_textscene(nosuch;1;1;true)", unmet}, CondCase{"if_givelink(cake)", met},
        CondCase{"if_link(rope)", met}, CondCase{"if_link(any)", met},
        CondCase{"if_link([empty])", unmet}, CondCase{"if_bool(lit;true)", met},
        CondCase{"if_bool(lit;0)", unmet},
        CondCase{
            "if_bool(newflag;false)", met,
            [](Engine& s) { return s.gamebools[2].name == "newflag" && !s.gamebools[2].checked; }},
        CondCase{"if_obj(door;5)", met}, CondCase{"if_obj(door;4)", unmet},
        CondCase{"if_item(lamp;2)", met}, CondCase{"if_item(candle;2)", unmet},
        CondCase{"if_command(look)", met}, CondCase{"if_command(take)", unmet},
        CondCase{"if_unknown(1)", Outcome::neither}, CondCase{"walkto(bob)", Outcome::neither}),
    testing_support::NameFrom<&CondCase::command>{});

// The first use of the unset name ghost writes the warning; the second finds the name already
// warned, so the count is 1.
TEST_F(ConditionCases, IfNumWarnsOncePerName) {
  eng::testcondition("if_num(ghost;1)");
  eng::testcondition("if_num(ghost;2)");
  EXPECT_EQ(
      consolelines("Warning : Variable ghost was used with if_num before being set with setnum!"),
      1);
}

// Slot 4 is bob, so if_ischar(bob), unmet in the table, is met once selfchar names him.
TEST_F(ConditionCases, IsCharNeedsTheCellScriptsCharacter) {
  world(s());
  s().selfchar = 4;
  EXPECT_EQ(eng::testcondition("if_ischar(bob)"), Outcome::met);
}

// A number that does not convert, and a dialogue level or row the row table does not hold: the
// condition fails with one console line, and its body never runs, not under "ifnot" either.
struct BadCase {
  // Names the test instance and is all PrintTo writes.
  const char* name;
  // Prefixed with "if" for the direct check and with "ifnot" for the queued one.
  const char* test;  // without its "if" or "ifnot"
  const char* line;  // in the console line
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadArgument : public ConditionCases, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadArgument, FailsTheConditionWithOneLine) {
  world(s());
  const BadCase& c = GetParam();
  // failed is its own Outcome, distinct from unmet.
  EXPECT_EQ(eng::testcondition(std::string("if") + c.test), Outcome::failed);
  // The failed "ifnot" drops its body a() but not the b() after it, so only b() reaches the action
  // source.
  s().actionqueue = {std::string("ifnot") + c.test + " a() b()"};
  EXPECT_EQ(fetchall(eng::kSourceAction), scripttest::Lines{"b()"});
  // Two lines, one from the direct call and one from the "ifnot" run.
  EXPECT_EQ(consolelines(c.line), 2);
}

// Levels 10 and 0 and row 12 lie outside the row table, and "abc" and "x" are not numbers at all;
// "self" in the row case reaches "talk" through world's name_of_scene.
INSTANTIATE_TEST_SUITE_P(
    Conditions, BadArgument,
    ::testing::Values(
        BadCase{"numberoperand", "_num(gold;abc)", "'abc' is not a valid"},
        BadCase{"textscenelevel", "_textscene(talk;10;1;true)", "(10) in the dialogue levels"},
        BadCase{"textscenelevelzero", "_textscene(talk;0;1;false)", "(0) in the dialogue levels"},
        BadCase{"textscenerow", "_textscene(self;1;12;false)", "(12) in the dialogue rows"},
        BadCase{"textscenerowword", "_textscene(talk;1;x;true)", "'x' is not a valid"}),
    [](const auto& info) { return std::string(info.param.name); });

// keycode itself gives -1 for lower case "a", although if_keypressed(a) in the table reads key 65;
// F11 has no entry.
TEST_F(ConditionCases, KeyNames) {
  EXPECT_EQ(eng::keycode("A"), 65);
  EXPECT_EQ(eng::keycode("7"), 55);
  EXPECT_EQ(eng::keycode("F10"), 121);
  EXPECT_EQ(eng::keycode("STRG"), 17);
  EXPECT_EQ(eng::keycode("a"), -1);
  EXPECT_EQ(eng::keycode("F11"), -1);
}

}  // namespace
