/*
 * Tests `parsegame002`, which reads the block lines built by `game002` from item, object,
 * character, room-character and room blocks into one table per kind. Cross references between
 * blocks are resolved by name into 1-based source numbers. Problems it can recover from, such as
 * unknown sources, stray lines or bad start directions, become entries in `notes`, each prefixed
 * "game.002 line N: ", and parsing goes on. Indexed fields are read in these tests through
 * `get(n)`, counting from 1.
 */
#include "gamefiles/read002.h"

#include <gtest/gtest.h>

#include "state/errors.h"
#include "support/gamelines.h"

using namespace gamelines;

// One block of each kind in a single file. Names come back lower-cased ("Key" to "key"), and no
// notes are expected.
TEST(Read002, ReadsEveryKindOfBlock) {
  const eng::Game002 g =
      eng::parsegame002(game002({itemblock("Key"), objectblock("Door"), characterblock("Bob"),
                                 roomcharblock("Hero", "Bob", "Hall", 10, 20, 1),
                                 roomblock("Hall", "", {{"FrontDoor", "door"}})}));
  EXPECT_TRUE(g.notes.empty());
  EXPECT_EQ(g.cursors.frame.get(1), "cur1");
  EXPECT_EQ(g.cursors.commands.get(10), 12);
  EXPECT_EQ(g.cursors.clickpoint.get(10).Y, 20);

  ASSERT_EQ(g.items.size(), 1u);
  EXPECT_EQ(g.items[0].name, "key");
  EXPECT_EQ(g.items[0].frame.get(1), "key1");
  EXPECT_EQ(g.items[0].frame.get(3), "key2");
  EXPECT_EQ(g.items[0].animspeed.get(10), 4);
  EXPECT_FALSE(g.items[0].frame.allocated(51)) << "an empty state allocates nothing";

  ASSERT_EQ(g.objects.size(), 1u);
  const eng::Robj& o = g.objects[0];
  EXPECT_EQ(o.name, "door");
  EXPECT_EQ(o.width, 40);
  EXPECT_EQ(o.frame.get(1).image1, "obj_Door");
  EXPECT_EQ(o.frame.get(1).x2, 3);
  EXPECT_EQ(o.frame.get(2).skriptzeile, "say(a; b)");  // character 175 back to ";"

  ASSERT_EQ(g.characters.size(), 1u);
  const eng::Rcharacter& c = g.characters[0];
  EXPECT_EQ(c.extranames.get(1), "dance");
  // An extra-name slot the block does not fill reads as empty rather than failing.
  EXPECT_EQ(c.extranames.get(20), "");
  EXPECT_EQ(c.walksound_name, "steps");
  EXPECT_EQ(c.middle.get(4), (eng::point{4, 104}));
  EXPECT_EQ(c.frame.get(12 * 30 + 1).image1, "idle");

  ASSERT_EQ(g.roomchars.size(), 1u);
  EXPECT_EQ(g.roomchars[0].instance, "hero");
  EXPECT_EQ(g.roomchars[0].source, "bob");
  EXPECT_EQ(g.roomchars[0].iswhere, "hall");
  // `sourcenum` 1 is the position of "bob" in the character table.
  EXPECT_EQ(g.roomchars[0].sourcenum, 1);

  ASSERT_EQ(g.rooms.size(), 1u);
  const eng::Rroom& r = g.rooms[0];
  EXPECT_EQ(r.name, "hall");
  EXPECT_EQ(r.light.get(2), 200);
  EXPECT_TRUE(r.fxshape.get(1).active);
  EXPECT_TRUE(r.fxshape.get(1).useroompos);
  EXPECT_FALSE(r.fxshape.get(2).useroompos);
  EXPECT_EQ(r.fxshape.get(2).strength, 1u);  // 0 in the file
  EXPECT_EQ(r.fxshape.get(3).ecken.get(4).Y, 8);
  // `roomblock` gives no explicit item width here, and 1.0 comes back along with spacing 10.
  EXPECT_DOUBLE_EQ(r.itemwidth, 1.0);
  EXPECT_EQ(r.itemspacing, 10);
  ASSERT_EQ(r.maxobj, 1);
  EXPECT_EQ(r.objekt.get(1).instance, "frontdoor");
  EXPECT_EQ(r.objekt.get(1).sourcenum, 1);
  EXPECT_EQ(r.objekt.get(1).viewpoint, 12);
}

// Only the length of the walk-map line picks the stored grid. The cases show that lengths 0, 10
// and 15000 give 96 x 48 and 15001 or more gives 192 x 96. All cells are '0', so every stored cell
// is walkable.
TEST(Read002, WalkMapLineLengthChoosesTheStoredSize) {
  struct Case {
    size_t length;
    int cols, rows;  // the stored size: cells inside it are walkable here
  };
  for (const Case& c : {Case{15000, 96, 48}, Case{15001, 192, 96}, Case{0, 96, 48},
                        Case{10, 96, 48}, Case{36864, 192, 96}}) {
    const eng::Game002 g =
        eng::parsegame002(game002({roomblock("hall", std::string(c.length, '0'))}));
    const eng::Walkmap& m = g.rooms.at(0).walkmap;
    int walkable = 0;
    // Counts over the full 192 x 96 area. Cells outside the stored grid report blocked 1, so the
    // count equals the stored size only.
    for (int x = 1; x <= 192; ++x)
      for (int y = 1; y <= 96; ++y) walkable += m.blocked(x, y) == 0;
    EXPECT_EQ(walkable, c.cols * c.rows) << c.length;
    EXPECT_EQ(m.blocked(c.cols, c.rows), 0) << c.length;
    if (c.cols < 192) {
      EXPECT_EQ(m.blocked(c.cols + 1, 1), 1) << c.length;
    }
  }
}

TEST(Read002, WalkMapPairsAreBlockedThenScript) {
  // x outer, y inner: the second pair is cell (1, 2), pair 49 is cell (2, 1).
  std::string map(15000, '0');
  // Offset 2 is the second two-character pair; with 48 pairs per column, offset 96 starts pair
  // 96/2 + 1 = 49, the first cell of column 2.
  map.replace(2, 2, "11");
  map.replace(96, 2, "01");
  const eng::Game002 g = eng::parsegame002(game002({roomblock("hall", map)}));
  const eng::Walkmap& m = g.rooms.at(0).walkmap;
  EXPECT_EQ(m.blocked(1, 2), 1);
  EXPECT_EQ(m.has_script(1, 2), 1);
  EXPECT_EQ(m.blocked(2, 1), 0);
  EXPECT_EQ(m.has_script(2, 1), 1);
  // An untouched "00" pair leaves the cell unblocked.
  EXPECT_EQ(m.blocked(1, 1), 0);
}

// Scripts and the editor link address instances and room objects by slot, so one with an
// unknown definition keeps its slot (with -1 as its source) and the later ones keep theirs.
TEST(Read002, UnknownSourcesKeepTheirSlotsWithANote) {
  // "ghost" names a character that does not exist, and room object "b" names an object that does
  // not exist; the known entries around them must keep their positions.
  const Lines file =
      game002({objectblock("door"), characterblock("bob"),
               roomcharblock("ghost", "nobody", "hall", 1, 1, 1),
               roomcharblock("hero", "bob", "hall", 1, 1, 1),
               roomblock("hall", "", {{"a", "door"}, {"b", "window"}, {"c", "door"}})});
  const eng::Game002 g = eng::parsegame002(file);
  struct Slot {
    std::string instance;
    int32_t sourcenum;
  };
  ASSERT_EQ(g.roomchars.size(), 2u);
  ASSERT_EQ(g.rooms.at(0).maxobj, 3);
  const std::pair<Slot, Slot> cases[] = {
      {{g.roomchars[0].instance, g.roomchars[0].sourcenum}, {"ghost", -1}},
      {{g.roomchars[1].instance, g.roomchars[1].sourcenum}, {"hero", 1}},
      {{g.rooms[0].objekt.get(1).instance, g.rooms[0].objekt.get(1).sourcenum}, {"a", 1}},
      {{g.rooms[0].objekt.get(2).instance, g.rooms[0].objekt.get(2).sourcenum}, {"b", -1}},
      {{g.rooms[0].objekt.get(3).instance, g.rooms[0].objekt.get(3).sourcenum}, {"c", 1}},
  };
  for (const auto& [got, want] : cases) {
    EXPECT_EQ(got.instance, want.instance);
    EXPECT_EQ(got.sourcenum, want.sourcenum) << want.instance;
  }
  // One note each, naming the file and the header's line.
  ASSERT_EQ(g.notes.size(), 2u);
  // Notes appear in file order, first the instance block and then the room object.
  const std::pair<std::string, std::string> notes[] = {
      {"//Rcharacter ghost", "names unknown character 'nobody', kept"},
      {";;Roomobject b", "names unknown object 'window', kept"},
  };
  for (size_t i = 0; i < 2; ++i) {
    // `indexof` counts from 0 while notes count from 1, hence the + 1.
    const std::string where =
        "game.002 line " + std::to_string(indexof(file, notes[i].first) + 1) + ": ";
    EXPECT_TRUE(g.notes[i].starts_with(where)) << g.notes[i];
    EXPECT_NE(g.notes[i].find(notes[i].second), std::string::npos) << g.notes[i];
  }
}

TEST(Read002, LinesBetweenBlocksAreSkippedWithOneNote) {
  // Three stray lines, one of them empty, sit between two item blocks; both items are still read,
  // and one note counts all three.
  Lines between = {"garbage", "", "more garbage"};
  const eng::Game002 g = eng::parsegame002(game002({itemblock("a"), between, itemblock("b")}));
  EXPECT_EQ(g.items.size(), 2u);
  ASSERT_EQ(g.notes.size(), 1u);
  EXPECT_NE(g.notes[0].find("skipped 3 line(s)"), std::string::npos) << g.notes[0];
}

// The record holds the foot points of 36 animations; a start direction outside them is read as
// 1 with a note naming its line, and the game goes on.
TEST(Read002, StartDirectionOutsideTheAnimationsIsReadAsOne) {
  struct Case {
    int direction;
    int stored;
    bool noted;
  };
  const Case cases[] = {{1, 1, false}, {4, 4, false}, {36, 36, false}, {0, 1, true},
                        {37, 1, true}, {-1, 1, true}, {256, 1, true}};
  for (const Case& c : cases) {
    // The second instance checks that the fallback for the first does not leak into the next
    // block.
    const Lines file =
        game002({characterblock("bob"), roomcharblock("hero", "bob", "hall", 1, 1, c.direction),
                 roomcharblock("next", "bob", "hall", 1, 1, 2)});
    const eng::Game002 g = eng::parsegame002(file);
    ASSERT_EQ(g.roomchars.size(), 2u) << c.direction;
    EXPECT_EQ(g.roomchars[0].startdirection, c.stored) << c.direction;
    EXPECT_EQ(g.roomchars[1].startdirection, 2) << c.direction;
    ASSERT_EQ(g.notes.size(), c.noted ? 1u : 0u) << c.direction;
    if (c.noted) {
      // The start direction sits five lines below the instance header, and + 1 turns the 0-based
      // index into the note's 1-based line.
      const size_t line = indexof(file, "//Rcharacter hero") + 5 + 1;
      EXPECT_EQ(g.notes[0], "game.002 line " + std::to_string(line) +
                                ": instance 'hero' has start direction " +
                                std::to_string(c.direction) + " outside 1..36, read as 1");
    }
  }
}

TEST(Read002, ItemMapFieldsWithCommaDecimalsAndTheSpacingDefault) {
  Lines room = roomblock("hall");
  // The second-to-last room line holds the item-map fields. "1,5" is read as 1.5, the same as
  // "0.5" with a point, and the fourth field is the map's `Bottom`.
  room[room.size() - 2] = "1;2;3;4;1,5;0.5;7";
  const eng::Rroom r = eng::parsegame002(game002({room})).rooms.at(0);
  EXPECT_DOUBLE_EQ(r.itemwidth, 1.5);
  EXPECT_DOUBLE_EQ(r.itemheight, 0.5);
  EXPECT_EQ(r.itemspacing, 7);
  EXPECT_EQ(r.itemmap.Bottom, 4);
  // The same room block gives spacing 10 without the second argument but 5 when 320 is passed, so
  // the default depends on that argument.
  EXPECT_EQ(eng::parsegame002(game002({roomblock("hall")}), 320).rooms.at(0).itemspacing, 5);
}

// Sources are found as the engine's lookups find them once the tables are filled: the first
// definition of that name, and for the empty name the first unused entry.
TEST(Read002, SourcesResolveToTheFirstDefinitionOfTheirName) {
  // "door" is defined twice and resolves to its first entry, 2. The empty source name resolves to
  // 4, the first entry after the three objects, and produces no note.
  const eng::Game002 g = eng::parsegame002(
      game002({objectblock("lamp"), objectblock("door"), objectblock("door"),
               roomblock("hall", "", {{"a", "door"}, {"b", "lamp"}, {"c", ""}})}));
  ASSERT_TRUE(g.notes.empty()) << g.notes[0];
  const eng::Rroom& r = g.rooms.at(0);
  ASSERT_EQ(r.maxobj, 3);
  EXPECT_EQ(r.objekt.get(1).sourcenum, 2);
  EXPECT_EQ(r.objekt.get(2).sourcenum, 1);
  EXPECT_EQ(r.objekt.get(3).sourcenum, 4);
}
