// Where `if_num` reads its value: the built-in references (mousex, hour, charx: and the rest)
// before any variable of the same name; then the recent list, whose last match names the
// entry; then the table's entries 1 to 2999 by name; else 0 with a warning.
#include <functional>

#include "platform/clock.h"
#include "platform/doubles/fakeclock.h"
#include "platform/registry.h"
#include "scripting/conditions.h"
#include "scriptfixture.h"
#include "state/dateparts.h"

namespace {

using eng::Engine;

// Each case pairs a setup with two tests: `test` holds only if the lookup reaches the intended
// source, and `wrong` holds only if it reads a competing entry, so one wrong lookup fails both
// checks.
struct NumCase {
  const char* name;
  std::function<void(Engine&)> setup;
  const char* test;   // lower case, as the reader passes it; holds with the right value
  const char* wrong;  // the same test with the value a wrong lookup would give
};

// Prints only the case name so that gtest never has to print the std::function member in its
// messages.
void PrintTo(const NumCase& c, std::ostream* os) { *os << c.name; }

// The run's clock reads 2024-05-06 14:30 for the time references.
class IfNum : public scripttest::ScriptTest, public ::testing::WithParamInterface<NumCase> {
 protected:
  // The base setup runs first, then the fake clock is set and put into the service registry, so
  // the time references read a fixed hour of 14.
  void SetUp() override {
    ScriptTest::SetUp();
    clock.setLocalTime({2024, 5, 6, 14, 30, 0, 0});
    plat::services().clock = &clock;
  }
  // Resetting the services keeps the registry from still pointing at this fixture's clock once the
  // fixture is destroyed.
  void TearDown() override { plat::resetServices(); }
  plat::FakeClock clock;
};

// Checking that `test` is met and that `wrong` is unmet shows which entry was read, not merely
// that some entry of that name exists.
TEST_P(IfNum, ReadsItsValueFromTheRightPlace) {
  const NumCase& c = GetParam();
  c.setup(s());
  EXPECT_EQ(eng::testcondition(c.test), eng::Outcome::met) << c.test;
  EXPECT_EQ(eng::testcondition(c.wrong), eng::Outcome::unmet) << c.wrong;
}

// Builds a plain numeric entry whose integer and floating values agree, with the flag false and
// the text empty.
eng::Rgameint number(const char* name, int32_t value) {
  return {name, false, "", value, double(value)};
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, IfNum,
    ::testing::Values(NumCase{"recentlistbeforethetable",
                              [](Engine& s) {
                                s.gameints[2] = number("gold", 4);
                                s.gameints[6] = number("gold", 9);
                                // The recent entry points at table index 6, so the lookup reads 9,
                                // although the first "gold" in the table is at index 2 with 4.
                                s.recentnums[1] = {"gold", 6};
                              },
                              "if_num(gold;9)", "if_num(gold;4)"},
                      NumCase{"lastmatchoftherecentlist",
                              [](Engine& s) {
                                s.gameints[2] = number("gold", 4);
                                s.gameints[6] = number("gold", 9);
                                s.recentnums[1] = {"gold", 2};
                                // Both recent entries name "gold": the later one, pointing at 6,
                                // gives 9, and the earlier one would have given 4.
                                s.recentnums[5] = {"gold", 6};
                              },
                              "if_num(gold;9)", "if_num(gold;4)"},
                      NumCase{"firstofthetable",
                              [](Engine& s) {
                                s.gameints[2] = number("gold", 4);
                                s.gameints[6] = number("gold", 9);
                                // The recent list has no "gold", so the table is scanned and the
                                // first match, index 2, gives 4.
                                s.recentnums[1] = {"silver", 6};
                              },
                              "if_num(gold;4)", "if_num(gold;9)"},
                      NumCase{"entry2999isread",
                              [](Engine& s) { s.gameints[2999] = number("far", 5); },
                              "if_num(far;5)", "if_num(far;0)"},
                      NumCase{"entry3000isnot",
                              [](Engine& s) { s.gameints[3000] = number("far", 5); },
                              "if_num(far;0)", "if_num(far;5)"},
                      NumCase{"namebuiltfromavariable",
                              [](Engine& s) {
                                // Entry 1 carries the text "gold", so [which] becomes gold and
                                // reads 7 from index 2.
                                s.gameints[1] = {"which", true, "gold", 0, 0};
                                s.gameints[2] = number("gold", 7);
                              },
                              "if_num([which];7)", "if_num([which];0)"},
                      NumCase{"mousexbeforeavariable",
                              [](Engine& s) {
                                s.gameints[1] = number("mousex", 77);
                                s.recentnums[1] = {"mousex", 1};
                                // Both the variable and the recent list offer 77 under "mousex",
                                // yet the built-in reference wins and reads the mouse x, 12.
                                s.mousepos = {12, 30};
                              },
                              "if_num(mousex;12)", "if_num(mousex;77)"},
                      NumCase{"bracketedreference",
                              [](Engine& s) {
                                s.gameints[1] = number("mousey", 77);
                                // Brackets around a reference name still reach the built-in, here
                                // the mouse y of 30.
                                s.mousepos = {12, 30};
                              },
                              "if_num([mousey];30)", "if_num([mousey];77)"},
                      NumCase{"charxofaninstance",
                              [](Engine& s) {
                                s.roomchars[3].instance = "bob";
                                s.roomchars[3].position = {40.4f, 90.0f};
                                s.gameints[1] = number("charx:bob", 99);
                                // charx:bob reads the x of the instance named bob: 40.4 compares
                                // equal to 40, and the same-named variable's 99 is passed over.
                                s.recentnums[1] = {"charx:bob", 1};
                              },
                              "if_num(charx:bob;40)", "if_num(charx:bob;99)"},
                      NumCase{"hour", [](Engine& s) { s.gameints[1] = number("hour", 3); },
                              "if_num(hour;14)", "if_num(hour;3)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
