// `timer` takes the next command of the source it runs from and keeps it for later; the source
// goes on with the command after it. Each kind of source is its own case, and so are the
// action queue during a minicut (its own queue) and during a real cutscene (the cutscene's
// next command).
#include <functional>

#include "scriptfixture.h"

namespace {

using scripttest::Lines;

const char* const kTimed = "setstring(t;[t]timed)";
const char* const kAfter = "setstring(t;[t]after)";
const Lines kText = {std::string("timer(0.5) ") + kTimed + " " + kAfter};

struct TimerCase {
  const char* name;
  const char* source;  // where the timer command is read and run from
  int index;
  std::function<void(eng::Engine&)> put;
  const char* taken;  // what the timer keeps
  const char* ran;    // what the source ran after the timer
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

void cutscene(eng::Engine& s, Lines lines) {
  s.cutscenes[4].name = "intro";
  s.cutscenes[4].skript = std::move(lines);
  s.cutmode.incutscene = true;
  s.cutmode.name_of_scene = "intro";
  s.cutmode.position = {0, 1};
}

class TimerSource : public scripttest::ScriptTest,
                    public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerSource, KeepsTheNextCommandOfItsOwnSource) {
  const TimerCase& c = GetParam();
  for (int k = 1; k <= 106; ++k) s().cursorcolumns[k] = 1;
  eng::docommand("setstring(t;)");
  c.put(s());
  runsource(c.source, c.index);
  EXPECT_EQ(s().timercommands[1], c.taken);
  EXPECT_EQ(s().timercounts[1], 25);
  EXPECT_EQ(s().timercommands[2], "");
  std::string t;
  for (int i = 1; i <= 10; ++i)
    if (s().gameints[i].name == "t") t = s().gameints[i].text;
  EXPECT_EQ(t, c.ran);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TimerSource,
    ::testing::Values(TimerCase{"actionqueue", "obj", 4999,
                                [](eng::Engine& s) { s.actionqueue = kText; }, kTimed, "after"},
                      TimerCase{"minicut", "obj", 4999,
                                [](eng::Engine& s) {
                                  s.cutmode.incutscene = true;
                                  s.cutmode.fakecut = true;
                                  s.actionqueue = kText;
                                },
                                kTimed, "after"},
                      TimerCase{"actionqueueduringacutscene", "obj", 4999,
                                [](eng::Engine& s) {
                                  cutscene(s, {"setstring(t;[t]scene) setstring(t;[t]more)"});
                                  s.actionqueue = kText;
                                },
                                "setstring(t;[t]scene)", "timedafter"},
                      TimerCase{"cutscene", "cut", 4, [](eng::Engine& s) { cutscene(s, kText); },
                                kTimed, "after"},
                      TimerCase{"enterexit", "obo", 4999,
                                [](eng::Engine& s) { s.enterexitqueue = kText; }, kTimed, "after"},
                      TimerCase{"loop1", "ob2", 4999, [](eng::Engine& s) { s.loop1queue = kText; },
                                kTimed, "after"},
                      TimerCase{"loop2", "ob3", 4999, [](eng::Engine& s) { s.loop2queue = kText; },
                                kTimed, "after"},
                      TimerCase{"main", "mai", 4999,
                                [](eng::Engine& s) {
                                  s.cutscenes[5].name = "main";
                                  s.cutscenes[5].skript = kText;
                                  s.mainscriptindex = 5;
                                  s.maincursor = {0, 1};
                                },
                                kTimed, "after"},
                      TimerCase{"function", "obf9", 4999,
                                [](eng::Engine& s) {
                                  s.scriptfunctions[9].scriptname = "f";
                                  s.scriptfunctions[9].scriptpart = kText;
                                },
                                kTimed, "after"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
