/*
 * Tests how eng::geteventblock finds a header (the keyword named by its last argument, followed by
 * an event name in brackets) in script lines and hands on the body after it. With its third
 * argument false the body is queued, and the event picks the queue; with it true the body is
 * stored in one field of the state. The parameterized cases pin down where a body ends and which
 * header wins. The last test runs level and row searches one after the other, the row search
 * reading the level block just found.
 */
#include "scripting/blocks.h"

#include "scriptfixture.h"
#include "support/casename.h"

namespace {

class Events : public scripttest::ScriptTest {};

using scripttest::Lines;

// One parameterized case: `what` also names the generated test through NameFrom.
struct QueueCase {
  const char* what;
  Lines script;
  const char* event;
  Lines queued;  // the action queue afterwards
};

class Blocks : public scripttest::ScriptTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(Blocks, QueuesTheBodyOfTheFirstMatchingBlock) {
  const QueueCase& c = GetParam();
  // False queues the body rather than storing it; "on" is the header keyword searched for.
  eng::geteventblock(c.script, c.event, false, "on");
  EXPECT_EQ(s().actionqueue, c.queued) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blocks,
    ::testing::Values(
        QueueCase{"braced body keeps its opening brace only",
                  {"on(click)", "{ walkto(bob;1;2)", "  speech(bob;hi) }"},
                  "click",
                  {"{ walkto(bob;1;2)  speech(bob;hi) "}},
        QueueCase{"one-command body ends at its first bracket",
                  {"on(click) walkto(bob;1;2)", "speech(bob;hi)"},
                  "click",
                  {"walkto(bob;1;2)"}},
        QueueCase{"a condition takes the block after it whole",
                  {"on (click)", "  if_bool(door;true) {a() b()}", "c()"},
                  "click",
                  {"if_bool(door;true){a() b()}"}},
        QueueCase{"two conditions chain to the command after them",
                  {"on(click) if_a(1) ifnot_b(2) walkto(x) speech(y)"},
                  "click",
                  {"if_a(1)ifnot_b(2)walkto(x)"}},
        QueueCase{"the first of two blocks wins",
                  {"on(click) first()", "on(click) second()"},
                  "click",
                  {"first()"}},
        QueueCase{"event names compare case included", {"on(Click) a()"}, "click", {}},
        QueueCase{"the on inside function(look) reads as a look header",
                  {"function(look) a()"},
                  "look",
                  {"a()"}},
        QueueCase{"the keyword is found in any case", {"ON(click) a()"}, "click", {"a()"}},
        QueueCase{"a header never closed ends the search", {"on(click a()"}, "click", {}},
        QueueCase{"a block never closed is delivered as read",
                  {"on(click) {a() b()"},
                  "click",
                  {"{a() b()"}},
        QueueCase{"a quoted name is unquoted", {"on(\"click\") a()"}, "click", {"a()"}}),
    testing_support::NameFrom<&QueueCase::what>{});

// All five headers share one line, so each search must stop at the next header and take only its
// own event's body.
TEST_F(Events, EventsGoToTheirOwnQueues) {
  Lines script = {"on(loop1) a() on(loop2) b() on(enter) c() on(exit) d() on(mouse) e()"};
  for (const char* event : {"loop1", "loop2", "enter", "exit", "mouse"})
    eng::geteventblock(script, event, false, "on");
  EXPECT_EQ(s().loop1queue, Lines{"a()"});
  EXPECT_EQ(s().loop2queue, Lines{"b()"});
  // Enter and exit share one queue, filled in the order of the calls.
  EXPECT_EQ(s().enterexitqueue, (Lines{"c()", "d()"}));
  EXPECT_EQ(s().actionqueue, Lines{"e()"});
}

// With the third argument true, the "on" body goes to pendingaction instead of the action queue.
TEST_F(Events, StoredBlocksAndTheirFallbacks) {
  s().pendingaction = "earlier";
  eng::geteventblock({"on(look) a()"}, "take", true, "on");
  EXPECT_EQ(s().pendingaction, "earlier") << "no match keeps the pending action";
  eng::geteventblock({"on(look) a()"}, "look", true, "on");
  EXPECT_EQ(s().pendingaction, "a()");
  EXPECT_TRUE(s().actionqueue.empty());
}

// Row "12" comes before row "2" in level 1, so the row-matching rules below can be told apart.
TEST_F(Events, LevelsAndRows) {
  Lines dialogue = {"level(1) { gotolevel(2) row(12;Hello;true) {a()} row(2;Bye;false) {b()} }",
                    "level(2) { row(1;x;1) {c()} }"};
  eng::geteventblock(dialogue, "2", true, "level");
  EXPECT_EQ(s().levelblock, "{ row(1;x;1) {c()} ") << "gotolevel(2) is no level header";
  // The level block just stored becomes the only line searched for rows.
  eng::geteventblock({s().levelblock}, "1", true, "row");
  EXPECT_EQ(s().levelblock, "{c()");
  EXPECT_EQ(s().rowargs, "1;x;1");

  eng::geteventblock(dialogue, "1", true, "row");
  EXPECT_EQ(s().rowargs, "12;Hello;true") << "a row matches on the first character of its number";
  EXPECT_EQ(s().levelblock, "{a()");
  // Cleared so the next check can only pass if the "12" search sets rowargs itself.
  s().rowargs.clear();
  eng::geteventblock(dialogue, "12", true, "row");
  EXPECT_EQ(s().rowargs, "12;Hello;true");
  eng::geteventblock(dialogue, "2", true, "row");
  EXPECT_EQ(s().rowargs, "2;Bye;false");
}

}  // namespace
