#include "gamefiles/read002.h"

#include <gtest/gtest.h>

#include "support/gamelines.h"
#include "state/errors.h"

using namespace gamelines;

TEST(Read002, ReadsEveryKindOfBlock) {
  const eng::Game002 g = eng::parsegame002(game002(
      {itemblock("Key"), objectblock("Door"), characterblock("Bob"),
       roomcharblock("Hero", "Bob", "Hall", 10, 20, 1),
       roomblock("Hall", "", {{"FrontDoor", "door"}})}));
  EXPECT_TRUE(g.notes.empty());
  EXPECT_EQ(g.cursors[0].frame[0], "cur1");
  EXPECT_EQ(g.cursors[9].commands, 12);
  EXPECT_EQ(g.cursors[9].clickpoint.y, 20);

  ASSERT_EQ(g.items.size(), 1u);
  EXPECT_EQ(g.items[0].name, "key");
  EXPECT_EQ(g.items[0].frame[0], "key1");
  EXPECT_EQ(g.items[0].frame[2], "key2");
  EXPECT_EQ(g.items[0].animspeed[9], 4);

  ASSERT_EQ(g.objects.size(), 1u);
  const eng::ObjectDef& o = g.objects[0];
  EXPECT_EQ(o.name, "door");
  EXPECT_EQ(o.width, 40);
  ASSERT_EQ(o.frame.size(), 300u);
  EXPECT_EQ(o.frame[0].image1, "obj_Door");
  EXPECT_EQ(o.frame[0].x2, 3);
  EXPECT_EQ(o.frame[1].skriptzeile, "say(a; b)");  // character 175 back to ";"

  ASSERT_EQ(g.characters.size(), 1u);
  const eng::CharacterDef& c = g.characters[0];
  EXPECT_EQ(c.extranames[0], "dance");
  EXPECT_EQ(c.extranames[19], "");
  EXPECT_EQ(c.walksound_name, "steps");
  EXPECT_EQ(c.middle[3].x, 4);
  EXPECT_EQ(c.middle[3].y, 104);
  ASSERT_EQ(c.frame.size(), 1080u);
  EXPECT_EQ(c.frame[12 * 30].image1, "idle");

  ASSERT_EQ(g.roomchars.size(), 1u);
  EXPECT_EQ(g.roomchars[0].instance, "hero");
  EXPECT_EQ(g.roomchars[0].source, "bob");
  EXPECT_EQ(g.roomchars[0].iswhere, "hall");
  EXPECT_EQ(g.roomchars[0].sourcenum, 1);

  ASSERT_EQ(g.rooms.size(), 1u);
  const eng::RoomDef& r = g.rooms[0];
  EXPECT_EQ(r.name, "hall");
  EXPECT_EQ(r.light[1], 200);
  EXPECT_TRUE(r.fxshape[0].active);
  EXPECT_TRUE(r.fxshape[0].useroompos);
  EXPECT_FALSE(r.fxshape[1].useroompos);
  EXPECT_EQ(r.fxshape[1].strength, 1);  // 0 in the file
  EXPECT_EQ(r.fxshape[2].ecken[3].y, 8);
  EXPECT_DOUBLE_EQ(r.itemwidth, 1.0);
  EXPECT_FALSE(r.itemspacing_given);
  ASSERT_EQ(r.objekt.size(), 1u);
  EXPECT_EQ(r.objekt[0].instance, "frontdoor");
  EXPECT_EQ(r.objekt[0].sourcenum, 1);
  EXPECT_EQ(r.objekt[0].viewpoint, 12);
}

TEST(Read002, WalkMapLineLengthChoosesTheStoredSize) {
  struct Case {
    size_t length;
    int cols, rows;  // the stored size: cells inside it are walkable here
  };
  for (const Case& c : {Case{15000, 96, 48}, Case{15001, 192, 96}, Case{0, 96, 48},
                        Case{10, 96, 48}, Case{36864, 192, 96}}) {
    const eng::Game002 g =
        eng::parsegame002(game002({roomblock("hall", std::string(c.length, '0'))}));
    const eng::RoomDef& r = g.rooms.at(0);
    int walkable = 0;
    for (int x = 1; x <= 192; ++x)
      for (int y = 1; y <= 96; ++y) walkable += r.blocked[eng::walkcellindex(x, y)] == 0;
    EXPECT_EQ(walkable, c.cols * c.rows) << c.length;
    EXPECT_EQ(r.blocked[eng::walkcellindex(c.cols, c.rows)], 0) << c.length;
    if (c.cols < 192) {
      EXPECT_EQ(r.blocked[eng::walkcellindex(c.cols + 1, 1)], 1) << c.length;
    }
  }
}

TEST(Read002, WalkMapPairsAreBlockedThenScript) {
  // x outer, y inner: the second pair is cell (1, 2), pair 49 is cell (2, 1).
  std::string map(15000, '0');
  map.replace(2, 2, "11");
  map.replace(96, 2, "01");
  const eng::RoomDef r = eng::parsegame002(game002({roomblock("hall", map)})).rooms.at(0);
  EXPECT_EQ(r.blocked[eng::walkcellindex(1, 2)], 1);
  EXPECT_EQ(r.has_script[eng::walkcellindex(1, 2)], 1);
  EXPECT_EQ(r.blocked[eng::walkcellindex(2, 1)], 0);
  EXPECT_EQ(r.has_script[eng::walkcellindex(2, 1)], 1);
  EXPECT_EQ(r.blocked[eng::walkcellindex(1, 1)], 0);
}

TEST(Read002, UnknownSourcesAreLeftOutWithANote) {
  const eng::Game002 g = eng::parsegame002(game002(
      {objectblock("door"), roomcharblock("ghost", "nobody", "hall", 1, 1, 1),
       roomblock("hall", "", {{"a", "door"}, {"b", "window"}, {"c", "door"}})}));
  EXPECT_TRUE(g.roomchars.empty());
  ASSERT_EQ(g.rooms.at(0).objekt.size(), 2u);
  EXPECT_EQ(g.rooms[0].objekt[1].instance, "c");
  ASSERT_EQ(g.notes.size(), 2u);
  EXPECT_NE(g.notes[0].find("'nobody'"), std::string::npos);
  EXPECT_NE(g.notes[1].find("'window'"), std::string::npos);
}

TEST(Read002, LinesBetweenBlocksAreSkippedWithOneNote) {
  Lines between = {"garbage", "", "more garbage"};
  const eng::Game002 g =
      eng::parsegame002(game002({itemblock("a"), between, itemblock("b")}));
  EXPECT_EQ(g.items.size(), 2u);
  ASSERT_EQ(g.notes.size(), 1u);
  EXPECT_NE(g.notes[0].find("skipped 3 line(s)"), std::string::npos) << g.notes[0];
}

TEST(Read002, StartDirectionIsCheckedAgainstTheAnimations) {
  for (int dir : {1, 4, 36}) {
    EXPECT_NO_THROW(eng::parsegame002(
        game002({characterblock("bob"), roomcharblock("hero", "bob", "hall", 1, 1, dir)})))
        << dir;
  }
  for (int dir : {0, 37, -1}) {
    EXPECT_THROW(eng::parsegame002(game002(
                     {characterblock("bob"), roomcharblock("hero", "bob", "hall", 1, 1, dir)})),
                 eng::GameFileError)
        << dir;
  }
}

TEST(Read002, ItemMapFieldsWithCommaDecimals) {
  Lines room = roomblock("hall");
  room[room.size() - 2] = "1;2;3;4;1,5;0.5;7";
  const eng::RoomDef r = eng::parsegame002(game002({room})).rooms.at(0);
  EXPECT_DOUBLE_EQ(r.itemwidth, 1.5);
  EXPECT_DOUBLE_EQ(r.itemheight, 0.5);
  EXPECT_TRUE(r.itemspacing_given);
  EXPECT_EQ(r.itemspacing, 7);
  EXPECT_EQ(r.itembottom, 4);
}
