#include "scripting/fetch.h"

#include "support/casename.h"
#include "scriptfixture.h"
#include "state/statenames.h"

namespace {

class Sources : public scripttest::ScriptTest {};

using scripttest::Lines;

// Reader cases on the action queue. The conditions used are if_command (met when the verb in
// use is "look") and if_link (met when no item is linked and the argument is "[empty]").
struct ReadCase {
  const char* what;
  Lines queue;
  Lines commands;  // everything the source gives until it is exhausted
};

class Reader : public scripttest::ScriptTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(Reader, GivesTheCommandsInOrder) {
  const ReadCase& c = GetParam();
  s().currentverb = "look";
  s().actionqueue = c.queue;
  EXPECT_EQ(fetchall(eng::kSourceAction), c.commands) << c.what;
  EXPECT_TRUE(s().actionqueue.empty()) << c.what;
  EXPECT_EQ(s().cursorcolumns[1], 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reader,
    ::testing::Values(
        ReadCase{"two commands on a line", {"a(1) b(2)"}, {"a(1)", "b(2)"}},
        ReadCase{"leading blanks go", {"    a(1)"}, {"a(1)"}},
        ReadCase{
            "a command split over lines joins without separator", {"wal", "kto(x)"}, {"walkto(x)"}},
        ReadCase{"braces never reach a command", {"{a(1) {b(2)}}"}, {"a(1)", "b(2)"}},
        ReadCase{"a command ends at its first bracket", {"a(x) y) b()"}, {"a(x)", "y)", "b()"}},
        ReadCase{"met condition with a block, then the next command",
                 {"if_command(look) {a() b()} c()"},
                 {"a()", "b()", "c()"}},
        ReadCase{"unmet condition skips its block", {"if_command(take) {a() b()} c()"}, {"c()"}},
        ReadCase{"met condition with one command", {"if_command(look) a() c()"}, {"a()", "c()"}},
        ReadCase{"unmet condition skips one command", {"if_command(take) a() c()"}, {"c()"}},
        ReadCase{"ifnot inverts", {"ifnot_command(look) a() c()"}, {"c()"}},
        ReadCase{"conditions in a row must all hold",
                 {"if_command(look) if_link([empty]) a() c()"},
                 {"a()", "c()"}},
        ReadCase{"A unmet before B: X and Y are skipped and fetched right",
                 {"if_command(take) if_command(look) x() y() z()"},
                 {"y()", "z()"}},
        ReadCase{"a nested condition under skip skips its own block",
                 {"if_command(take) if_command(look) {x() w()} y() z()"},
                 {"y()", "z()"}},
        ReadCase{"an unknown test is returned as it stands",
                 {"if_weather(sunny) a()"},
                 {"if_weather(sunny)", "a()"}},
        ReadCase{"an unknown test with ifnot both holds and fails",
                 {"ifnot_weather(sunny) a() b() c() d()"},
                 {"c()", "d()"}},
        ReadCase{"a skipped timer takes its payload with it",
                 {"if_command(take) timer(1) a() b()"},
                 {"b()"}},
        ReadCase{"an unmet condition at the end keeps its own text",
                 {"if_command(take)   "},
                 {"if_command(take)"}},
        ReadCase{"an empty handler's brace is dropped", {"{"}, {}},
        ReadCase{"blank lines only", {"   ", "  "}, {}}),
    testing_support::NameFrom<&ReadCase::what>{});

TEST_F(Sources, ConsumingQueuesDropEachLineOnceRead) {
  s().actionqueue = {"a(1) b(2)", "c(3)"};
  EXPECT_EQ(eng::getnextcommand(eng::kSourceAction), "a(1)");
  EXPECT_EQ(s().actionqueue.size(), 2u);
  EXPECT_EQ(eng::getnextcommand(eng::kSourceAction), "b(2)");
  EXPECT_EQ(s().actionqueue, Lines{"c(3)"}) << "deleted once its last character was read";
  EXPECT_EQ(eng::getnextcommand(eng::kSourceAction), "c(3)");
  EXPECT_EQ(eng::getnextcommand(eng::kSourceAction), eng::kSourceEnd);
}

TEST_F(Sources, RewindingSourcesStartAgainAfterTheirEnd) {
  s().loop1queue = {"a() b()"};
  EXPECT_EQ(fetchall(eng::kSourceLoop1), (Lines{"a()", "b()"}));
  EXPECT_EQ(s().cursorlines[2], 0);
  EXPECT_EQ(s().cursorcolumns[2], 1);
  EXPECT_EQ(eng::getnextcommand(eng::kSourceLoop1), "a()");

  s().loop2queue = {" "};
  EXPECT_EQ(eng::getnextcommand(eng::kSourceLoop2), eng::kSourceEnd)
      << "one blank is exhausted at once";
  EXPECT_EQ(s().loop2queue, Lines{" "});
}

TEST_F(Sources, FunctionSlotsReadTheirOwnCursor) {
  s().scriptfunctions[12].scriptpart = {"f() g()"};
  s().cursorlines[17] = 0;
  s().cursorcolumns[17] = 4;
  EXPECT_EQ(eng::getnextcommand("obf12"), "g()");
  EXPECT_EQ(eng::getnextcommand("obf12"), eng::kSourceEnd);
  EXPECT_EQ(s().cursorcolumns[17], 1);
}

TEST_F(Sources, CutsceneAndMainScriptEnds) {
  script(3, "intro", {"a()", "b()"});
  s().cutmode.incutscene = true;
  s().cutmode.position = {0, 1};
  EXPECT_EQ(fetchall(eng::kSourceCutscene, 3), (Lines{"a()", "b()"}));
  EXPECT_FALSE(s().cutmode.incutscene);

  script(4, "main", {"m()"});
  s().mainscriptindex = 4;
  s().maincursor = {0, 1};
  EXPECT_EQ(fetchall(eng::kSourceMain), Lines{"m()"});
  EXPECT_EQ(s().maincursor, (eng::point{1, 1})) << "the main script's cursor stays at its end";
}

TEST_F(Sources, AMissingCutsceneEndsWithOneLine) {
  s().cutmode.incutscene = true;
  EXPECT_EQ(eng::getnextcommand(eng::kSourceCutscene, -1), eng::kSourceEnd);
  EXPECT_FALSE(s().cutmode.incutscene);
  EXPECT_EQ(consolelines("cutscene to run does not exist"), 1);
}

TEST_F(Sources, BlockSkipsInTheMainScriptCountBraces) {
  s().currentverb = "look";
  // A "}" in column 1 closes the block like any other.
  script(1, "main", {"if_command(take)", "{", "  a()", "  {b()", "}", "}", "c()"});
  s().mainscriptindex = 1;
  s().maincursor = {0, 1};
  EXPECT_EQ(fetchall(eng::kSourceMain), Lines{"c()"});
}

TEST_F(Sources, CellMarkersSetAndClearSelf) {
  s().enterexitqueue = {"c1(7) a() c2()"};
  EXPECT_EQ(eng::getnextcommand(eng::kSourceEnterExit), "c1(7)");
  EXPECT_EQ(s().selfchar, 7);
  eng::getnextcommand(eng::kSourceEnterExit);
  EXPECT_EQ(eng::getnextcommand(eng::kSourceEnterExit), "c2()");
  EXPECT_EQ(s().selfchar, -1);
  EXPECT_EQ(eng::getnextcommand(eng::kSourceEnterExit), eng::kSourceEnd);
  EXPECT_TRUE(s().enterexitqueue.empty());
  EXPECT_EQ(s().cursorcolumns[5], 1);
}

TEST_F(Sources, AStaleSkipFlagDoesNotLeakIntoTheNextFetch) {
  s().currentverb = "look";
  s().alreadyfetched = true;  // left set by an earlier fetch
  s().skipnext = true;
  s().actionqueue = {"if_command(take) a() b()"};
  EXPECT_EQ(eng::getnextcommand(eng::kSourceAction), "b()");
  EXPECT_FALSE(s().skipnext);
}

}  // namespace

namespace {

class Wrapping : public scripttest::ScriptTest {};

TEST_F(Wrapping, ALoopWhoseSkipWrapsForEverEndsWithOneLine) {
  // The skip after the unknown test runs past the end, the loop starts again from its top and
  // meets the same test: without a bound this would nest until the stack gives out.
  s().loop1queue = {"ifnot_weather(1) b() ("};
  EXPECT_EQ(eng::getnextcommand(eng::kSourceLoop1), eng::kSourceEnd);
  EXPECT_EQ(consolelines("nested deeper than"), 1);
  EXPECT_FALSE(s().skipnext);
}

}  // namespace
