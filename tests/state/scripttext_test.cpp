/*
 * Checks the script text helpers: comment removal, and the brace tables for the main script (line
 * and column of each opening and closing brace) and for loop texts (positions in one string). It
 * also checks the functions that run these over the engine's stored scripts. A separate walk
 * written in the test, readerscount, moves the way the script reader does, and the cached brace
 * ends are compared with it on hand-picked and on random scripts.
 */
#include "state/scripttext.h"

#include <gtest/gtest.h>

#include <random>

#include "state/errors.h"
#include "state/mainvars.h"

namespace {

using Lines = std::vector<std::string>;
// A line that was empty, or ends up empty after comment removal, becomes these six blanks.
const std::string six = "      ";

// A comment runs from "(*" to the next "*)", across lines and inside quotes. "(*)" opens and
// closes at once, a "*" and ")" split over two lines do not close, and an unclosed comment blanks
// the rest of the script.
TEST(ScriptText, CommentRemoval) {
  struct Case {
    const char* what;
    Lines in, out;
  } cases[] = {
      {"only a comment", {"(* note *)"}, {six}},
      {"inline", {"go (* note *) on"}, {"go  on"}},
      {"spanning lines", {"a (* x", "middle", "y *) b", "c"}, {"a ", six, " b", "c"}},
      {"(*) is whole", {"a(*)b"}, {"ab"}},
      {"* at line end does not close", {"(* x *", ") still", "*) out"}, {six, six, " out"}},
      {"inside quotes too", {"say(\"(*\")*)x"}, {"say(\"x"}},
      {"empty line", {""}, {six}},
      {"unclosed", {"a (* b", "c"}, {"a ", six}},
      {"two on a line", {"(*a*)b(*c*)d"}, {"bd"}},
      {"*) without opening", {"a *) b"}, {"a *) b"}},
  };
  for (Case& c : cases) {
    eng::removecomments(c.in);
    EXPECT_EQ(c.in, c.out) << c.what;
  }
}

TEST(ScriptText, MainBraceTable) {
  struct Case {
    const char* what;
    Lines lines;
    std::vector<eng::Rmainbrace> table;
  } cases[] = {
      {"column 1 both ways", {"{", "a()", "}", "b()"}, {{0, 1, 2, 1}}},
      {"nested", {"x{ y{ } }"}, {{0, 2, 0, 9}, {0, 5, 0, 7}}},
      {"unmatched ends past the last line", {"x{", "abc"}, {{0, 2, 1, 4}}},
      {"close in column 1 of a nested block",
       {"if(a){", "{", "}", "}"},
       {{0, 6, 3, 1}, {1, 1, 2, 1}}},
  };
  for (const Case& c : cases) {
    auto table = eng::buildmainbraces(c.lines);
    ASSERT_EQ(table.size(), c.table.size()) << c.what;
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(table[i].line, c.table[i].line) << c.what << " " << i;
      EXPECT_EQ(table[i].column, c.table[i].column) << c.what << " " << i;
      EXPECT_EQ(table[i].endline, c.table[i].endline) << c.what << " " << i;
      EXPECT_EQ(table[i].endcolumn, c.table[i].endcolumn) << c.what << " " << i;
    }
  }
}

// Entries are (open, close) positions, counted from 1, in one string. A stray "}" before any "{"
// is ignored, and an unmatched brace closes at length + 1.
TEST(ScriptText, LoopBraceTable) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> table;
  } cases[] = {
      {"{a}", {{1, 3}}},  // a brace in the first character counts
      {"x{{}}", {{2, 5}, {3, 4}}}, {"x{ {", {{2, 5}, {4, 5}}},  // unmatched: the end of the text
      {"}{}", {{2, 3}}},           {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> got;
    for (auto e : eng::buildloopbraces(c.text)) got.emplace_back(e.open, e.close);
    EXPECT_EQ(got, c.table) << c.text;
  }
}

// Each block "if(a){b()}" is 10 characters long with its brace at 6, so the 250th block opens at
// 2490 + 6 = 2496 and closes at 2500.
TEST(ScriptText, NoLimitOnTheNumberOfBlocks) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += "if(a){b()}";
  auto table = eng::buildloopbraces(text);
  ASSERT_EQ(table.size(), 250u);
  EXPECT_EQ(table.back().open, 246 + 2250);
  EXPECT_EQ(table.back().close, 2500);
  EXPECT_EQ(eng::buildmainbraces(Lines(150, "{}")).size(), 150u);
}

TEST(ScriptText, DeepAndUnclosedBracesInLargeScripts) {
  // A broken script of many thousand braces: every table entry still finds its end.
  const int n = 200000;
  // With n opening braces and no closing ones, every entry ends at n + 1. With n of each, the
  // first brace closes at 2n and the last at n + 1.
  auto unclosed = eng::buildloopbraces(std::string(n, '{'));
  ASSERT_EQ(unclosed.size(), size_t(n));
  EXPECT_EQ(unclosed.front().close, n + 1);
  EXPECT_EQ(unclosed.back().close, n + 1);
  auto nested = eng::buildloopbraces(std::string(n, '{') + std::string(n, '}'));
  EXPECT_EQ(nested.front().close, 2 * n);
  EXPECT_EQ(nested.back().close, n + 1);
  auto main = eng::buildmainbraces({std::string(n, '{'), std::string(n / 2, '}')});
  ASSERT_EQ(main.size(), size_t(n));
  EXPECT_EQ(main.back().endline, 1);
  EXPECT_EQ(main.back().endcolumn, 1);
  EXPECT_EQ(main.front().endline, 1);
  EXPECT_EQ(main.front().endcolumn, n / 2 + 1);  // left open: past the end of the last line
}

// The reader of the script walks with its cursor: the character under it (none past the end
// of a line), then one on, or column 1 of the next line. This is that walk, written apart from
// the engine's code, so the tables are held against how the reader really moves.
eng::Bracepos readerscount(const Lines& lines, eng::Bracepos pos) {
  int depth = 0;
  while (true) {
    const std::string& text = lines[pos.line];
    if (pos.column <= int(text.size())) {
      char c = text[pos.column - 1];
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0) return pos;
    }
    if (pos.column < int(text.size())) {
      ++pos.column;
    } else if (pos.line + 1 < int(lines.size())) {
      pos = {pos.line + 1, 1};
    } else {
      return {pos.line, int(text.size()) + 1};
    }
  }
}

TEST(ScriptText, CachedEndsEqualTheReadersCount) {
  // A fixed seed makes the random scripts the same on every run. Four of the seven alphabet
  // characters are braces, and sizeof - 1 leaves out the terminating null.
  std::mt19937 gen(20261212);
  const char alphabet[] = "{}{} a(";
  for (int round = 0; round < 300; ++round) {
    Lines lines(1 + gen() % 6);
    for (auto& line : lines)
      for (int n = gen() % 8; n > 0; --n) line += alphabet[gen() % (sizeof alphabet - 1)];
    for (const auto& e : eng::buildmainbraces(lines)) {
      eng::Bracepos end = readerscount(lines, {e.line, e.column});
      ASSERT_EQ(end, (eng::Bracepos{e.endline, e.endcolumn})) << "round " << round;
      ASSERT_EQ(eng::matchbrace(lines, {e.line, e.column}), end);
    }
    std::string joined;
    for (const auto& line : lines) joined += line;
    // The loop table is checked on the lines joined into one string, read as a single line from
    // the opening position.
    for (const auto& e : eng::buildloopbraces(joined)) {
      eng::Bracepos end = readerscount({joined}, {0, e.open});
      ASSERT_EQ(e.close, end.column) << joined;
    }
  }
}

}  // namespace

namespace {

// Every kind of script the loader and the editor link clean: each names its own list.
TEST(ScriptText, ScriptListCleansTheListOfEachKind) {
  // Kinds 1 to 6 name a room's script, a cutscene's, an item's, a room character's, a room
  // object's and a walkmap cell's, each addressed by up to three indices.
  eng::resetstate();
  eng::Engine& e = eng::state();
  const Lines dirty{"a (* x *) b", "(* gone *)"};
  const Lines clean{"a  b", "      "};
  e.rooms[2].skript = dirty;
  e.cutscenes[3].skript = dirty;
  e.items[4].skript = dirty;
  e.roomchars[5].charskript = dirty;
  e.rooms[2].objekt[6].skript = dirty;
  e.rooms[2].walkmap.scriptref(7, 8) = dirty;
  struct Case {
    int kind, a, b, c;
    const Lines* list;
  } cases[] = {
      {1, 2, 0, 0, &e.rooms[2].skript},           {2, 3, 0, 0, &e.cutscenes[3].skript},
      {3, 4, 0, 0, &e.items[4].skript},           {4, 5, 0, 0, &e.roomchars[5].charskript},
      {5, 2, 6, 0, &e.rooms[2].objekt[6].skript}, {6, 2, 7, 8, &e.rooms[2].walkmap.script(7, 8)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(*c.list, dirty) << c.kind;
    eng::scriptlist(c.kind, c.a, c.b, c.c);
    EXPECT_EQ(*c.list, clean) << c.kind;
  }
  eng::scriptlist(6, 2, 1, 1);  // a cell without a script stays without one
  EXPECT_TRUE(e.rooms.get(2).walkmap.script(1, 1).empty());
  eng::scriptlist(9, 2, 0, 0);  // no such kind: nothing happens
  EXPECT_THROW(eng::scriptlist(1, 1001, 0, 0), eng::ListIndexError);
}

// scriptbraces fills mainbraces from cutscene 9's script, and bracetable fills the loop table
// named by its first argument. Each returns false for these scripts, even for the unmatched "{".
TEST(ScriptText, TablesOfTheMainScriptAndTheLoops) {
  eng::resetstate();
  eng::Engine& e = eng::state();
  e.cutscenes[9].skript = {"if(a)", "{", "b()", "}"};
  EXPECT_FALSE(eng::scriptbraces(9));
  ASSERT_EQ(e.mainbraces.size(), 1u);
  EXPECT_EQ(e.mainbraces[0].endline, 3);
  EXPECT_EQ(e.mainbraces[0].endcolumn, 1);
  EXPECT_FALSE(eng::bracetable(1, "{a}"));
  EXPECT_FALSE(eng::bracetable(2, "x{{}}"));
  EXPECT_FALSE(eng::bracetable(3, "{"));
  ASSERT_EQ(e.loop1braces.size(), 1u);
  ASSERT_EQ(e.loop2braces.size(), 2u);
  EXPECT_EQ(e.loop2braces[1].close, 4);
}

}  // namespace
