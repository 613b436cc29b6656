// Skipping the body of a condition. A braced body is jumped over in every kind of source (the
// action and enter/exit queues lose its lines as they pass them, the loops, functions, the
// cutscene and the main script move their cursor), and reading goes on after its "}". A
// one-command body is read and thrown away, so the tests inside it still run: a key press is
// used up and a boolean created, though the body never runs.
#include <functional>

#include "scriptfixture.h"

namespace {

using scripttest::Lines;

// ---- A braced body in every kind of source ---------------------------------------------------

struct SourceKind {
  const char* name;
  const char* source;
  int index;  // the cutscene slot for "cut"
  std::function<void(eng::Engine&, Lines)> put;
};

const SourceKind kKinds[] = {
    {"obj", "obj", 4999, [](eng::Engine& s, Lines l) { s.actionqueue = std::move(l); }},
    {"obo", "obo", 4999, [](eng::Engine& s, Lines l) { s.enterexitqueue = std::move(l); }},
    {"ob2", "ob2", 4999, [](eng::Engine& s, Lines l) { s.loop1queue = std::move(l); }},
    {"ob3", "ob3", 4999, [](eng::Engine& s, Lines l) { s.loop2queue = std::move(l); }},
    {"obf7", "obf7", 4999,
     [](eng::Engine& s, Lines l) { s.scriptfunctions[7].scriptpart = std::move(l); }},
    {"cut", "cut", 4,
     [](eng::Engine& s, Lines l) {
       s.cutscenes[4].name = "intro";
       s.cutscenes[4].skript = std::move(l);
       s.cutmode.incutscene = true;
       s.cutmode.position = {0, 1};
     }},
    {"mai", "mai", 4999,
     [](eng::Engine& s, Lines l) {
       s.cutscenes[5].name = "main";
       s.cutscenes[5].skript = std::move(l);
       s.mainscriptindex = 5;
       s.maincursor = {0, 1};
     }},
};

struct BodyText {
  const char* name;
  Lines lines;  // a condition on the verb "take", its braced body of a(), b() and c(), then d()
};

const BodyText kTexts[] = {
    {"oneline", {"if_command(take) {a() {b()} c()} d()"}},
    {"noblanks", {"if_command(take){a(){b()}c()}d()"}},
    {"overlines", {"if_command(take) {", "  a() {b()}", "  c()", "} d()"}},
    {"bracesalone", {"if_command(take)", "{", "a()", "{", "b()", "}", "c()", "}", "d()"}},
};

struct BracedCase {
  const SourceKind* kind;
  const BodyText* text;
  bool holds;
};

std::string casename(const BracedCase& c) {
  return std::string(c.kind->name) + "_" + c.text->name + (c.holds ? "_holds" : "_fails");
}

void PrintTo(const BracedCase& c, std::ostream* os) { *os << casename(c); }

class BracedBody : public scripttest::ScriptTest,
                   public ::testing::WithParamInterface<BracedCase> {};

TEST_P(BracedBody, IsJumpedWhenTheConditionFailsAndReadWhenItHolds) {
  const BracedCase& c = GetParam();
  s().currentverb = c.holds ? "take" : "look";
  for (int k = 1; k <= 106; ++k) s().cursorcolumns[k] = 1;
  c.kind->put(s(), c.text->lines);
  Lines want = c.holds ? Lines{"a()", "b()", "c()", "d()"} : Lines{"d()"};
  EXPECT_EQ(fetchall(c.kind->source, c.kind->index), want);
  EXPECT_TRUE(s().actionqueue.empty() && s().enterexitqueue.empty())
      << "the consuming queues have lost every line they passed";
}

std::vector<BracedCase> bracedcases() {
  std::vector<BracedCase> cases;
  for (const SourceKind& k : kKinds)
    for (const BodyText& t : kTexts)
      for (bool holds : {false, true}) cases.push_back({&k, &t, holds});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Sources, BracedBody, ::testing::ValuesIn(bracedcases()),
                         [](const auto& info) { return casename(info.param); });

// ---- Tests that still run inside a skipped one-command body ----------------------------------

struct InnerCase {
  const char* name;
  const char* queue;
  Lines commands;
  std::function<bool(eng::Engine&)> after;
};

void PrintTo(const InnerCase& c, std::ostream* os) { *os << c.name; }

class InnerTest : public scripttest::ScriptTest, public ::testing::WithParamInterface<InnerCase> {};

TEST_P(InnerTest, RunsThoughItsBodyIsSkipped) {
  const InnerCase& c = GetParam();
  s().currentverb = "look";
  s().keytable[27] = {1, 0, 4};  // escape pressed
  s().mouserec.wheelisup = 3;
  s().actionqueue = {c.queue};
  EXPECT_EQ(fetchall("obj"), c.commands);
  EXPECT_TRUE(c.after(s()));
}

bool escapeusedup(eng::Engine& s) {
  return s.keytable[27].pressed == 0 && s.keytable[27].timer == -1;
}
bool escapekept(eng::Engine& s) { return s.keytable[27].pressed == 1 && s.keytable[27].timer == 4; }

INSTANTIATE_TEST_SUITE_P(
    Reader, InnerTest,
    ::testing::Values(
        InnerCase{
            "keydownusedup", "if_command(take) if_keydown(esc) a() b()", {"b()"}, escapeusedup},
        InnerCase{"ifnotkeydownusedup",
                  "if_command(take) ifnot_keydown(esc) a() b()",
                  {"b()"},
                  escapeusedup},
        InnerCase{"booleancreated",
                  "if_command(take) if_bool(Fresh;true) a() b()",
                  {"b()"},
                  [](eng::Engine& s) {
                    return s.gamebools[1].name == "fresh" && !s.gamebools[1].checked;
                  }},
        InnerCase{"wheelusedup",
                  "if_command(take) if_mousewheel(up) a() b()",
                  {"b()"},
                  [](eng::Engine& s) { return s.mouserec.wheelisup == 0; }},
        // A braced body is jumped, not read: nothing in it is tested.
        InnerCase{
            "keyinablockkept", "if_command(take) {if_keydown(esc) a()} b()", {"b()"}, escapekept},
        InnerCase{"booleaninablocknotcreated",
                  "if_command(take) {if_bool(fresh;true) a()} b()",
                  {"b()"},
                  [](eng::Engine& s) { return s.gamebools[1].name.empty(); }},
        // Outside a skip the same key test holds once and lets its body run.
        InnerCase{"keydownheld", "if_keydown(esc) a() b()", {"a()", "b()"}, escapeusedup}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
