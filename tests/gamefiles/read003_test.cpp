/*
 * Tests `parsegame003`, which splits a script file at "//Kind name" headers into `ScriptBlock`s.
 * Each block records its kind, name, optional room, walk-map cell, non-empty body lines and the
 * 1-based line of its header. A header of unknown kind, or a walk-map cell outside 192 x 96, skips
 * that block with a note. Non-numeric cell digits throw `GameFileError` instead.
 */
#include "gamefiles/read003.h"

#include <gtest/gtest.h>

#include "state/errors.h"
#include "support/gamelines.h"

using namespace gamelines;
using eng::ScriptKind;

TEST(Read003, HeadersGiveKindAndNames) {
  struct Case {
    const char* header;
    ScriptKind kind;
    const char* name;
    const char* room;
    int x, y;
  };
  // For objects the room follows the semicolon. A walk-map header is '#', three digits of x and
  // three of y, then the name, so "#012034hall" gives cell (12, 34). Unlike the other kinds, the
  // walk-map name keeps its case ("Big Room").
  const Case cases[] = {
      {"//Room Hall", ScriptKind::room, "hall", "", 0, 0},
      {"//Cutscene Intro", ScriptKind::cutscene, "intro", "", 0, 0},
      {"//Item Key", ScriptKind::item, "key", "", 0, 0},
      {"//Character Hero", ScriptKind::character, "hero", "", 0, 0},
      {"//Object Door;Hall", ScriptKind::object, "door", "hall", 0, 0},
      {"//Walkmap #012034hall", ScriptKind::walkmap, "hall", "", 12, 34},
      {"//Walkmap #192096Big Room", ScriptKind::walkmap, "Big Room", "", 192, 96},
  };
  for (const Case& c : cases) {
    const eng::Game003 g = eng::parsegame003(game003({{c.header, "on(enter)", "", "{ go }"}}));
    ASSERT_EQ(g.blocks.size(), 1u) << c.header;
    const eng::ScriptBlock& b = g.blocks[0];
    EXPECT_EQ(b.kind, c.kind) << c.header;
    EXPECT_EQ(b.name, c.name) << c.header;
    EXPECT_EQ(b.room, c.room) << c.header;
    EXPECT_EQ(b.x, c.x) << c.header;
    EXPECT_EQ(b.y, c.y) << c.header;
    EXPECT_EQ(b.line, 3);
    EXPECT_EQ(b.lines, (Lines{"on(enter)", "{ go }"})) << "empty body lines are dropped";
  }
}

TEST(Read003, EveryBlockIsKeptEvenWithAnEmptyBody) {
  // Two blocks with the same header are both kept, and a header with no body still gives a block.
  const eng::Game003 g =
      eng::parsegame003(game003({{"//Cutscene a"}, {"//Cutscene a", "x"}, {"//Room r"}}));
  ASSERT_EQ(g.blocks.size(), 3u);
  EXPECT_TRUE(g.blocks[0].lines.empty());
  EXPECT_EQ(g.blocks[1].lines, Lines{"x"});
}

TEST(Read003, UnusableHeadersSkipTheirBlockWithANote) {
  const eng::Game003 g = eng::parsegame003(
      game003({{"//Comment", "body"}, {"//Walkmap 1234hall", "body"}, {"//Room r", "kept"}}));
  ASSERT_EQ(g.blocks.size(), 1u);
  EXPECT_EQ(g.blocks[0].lines, Lines{"kept"});
  ASSERT_EQ(g.notes.size(), 2u);
  EXPECT_NE(g.notes[0].find("line 3"), std::string::npos) << g.notes[0];
}

// A script for a cell the map does not have costs that block only; digits that are no number
// are still a broken file.
TEST(Read003, WalkMapCellsOutsideTheMapSkipTheirBlock) {
  // x 193, y 97, x 0 and y 0 all fall outside 1..192 by 1..96; only that block is lost, and the
  // next is read.
  for (const char* header : {"//Walkmap #193001hall", "//Walkmap #001097hall",
                             "//Walkmap #000001hall", "//Walkmap #001000hall"}) {
    const eng::Game003 g =
        eng::parsegame003(game003({{header, "lost"}, {"//Walkmap #192096hall", "kept"}}));
    ASSERT_EQ(g.blocks.size(), 1u) << header;
    EXPECT_EQ(g.blocks[0].lines, Lines{"kept"}) << header;
    ASSERT_EQ(g.notes.size(), 1u) << header;
    EXPECT_TRUE(g.notes[0].starts_with("game.003 line 3: walk-map cell (")) << g.notes[0];
    EXPECT_TRUE(g.notes[0].ends_with(") outside 192 x 96, block skipped")) << g.notes[0];
  }
  // "0a1" is not a number, so the whole file is rejected with the header's line in the error.
  try {
    eng::parsegame003(game003({{"//Walkmap #0a1001hall", "x"}}));
    ADD_FAILURE() << "digits that are no number";
  } catch (const eng::GameFileError& e) {
    EXPECT_EQ(e.line, 3);
  }
}
