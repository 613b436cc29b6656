// The room commands that set a room up, run through docommand: the view position and scroll
// speed, the room light, the walk map, the effect shapes and the taskbar switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roomfixture.h"

namespace scripttest {
namespace {

using RoomSettings = RoomTest;

// ---- The view -------------------------------------------------------------------------------

struct SetposCase {
  const char* command;
  eng::point sollbefore;
  // The sollpos expected afterwards, in pixels: the cell times a walkcellsize of 20, so cell (10,
  // 5) gives (200, 100).
  eng::point soll;
  // The slide expected in the engine state; a direction word in the fifth argument sets one axis
  // of it.
  eng::point position;  // the room's position starts at (7, 7)
  // Stays at (7, 7) unless the fourth argument is true or 1; then it jumps to the new sollpos.
  eng::point slidevector;
  eng::point slideoffset;
};

// Relative cases count from the cell the old sollpos lies in: (45, 30) is cell (45/20, 30/20) =
// (2, 1), and +2 and +0 give cell (4, 1), so sollpos (80, 20). An empty or false fourth argument
// leaves position alone. The direction word matches in any case, as "Left" shows.
const SetposCase kSetpos[] = {
    {"setpos(hall;10;5;true)", {0, 0}, {200, 100}, {200, 100}, {0, 0}, {0, 0}},
    {"setpos(hall;10;5;1)", {0, 0}, {200, 100}, {200, 100}, {0, 0}, {0, 0}},
    {"setpos(hall;10;5)", {0, 0}, {200, 100}, {7, 7}, {0, 0}, {0, 0}},
    {"setpos(hall;10;5;false)", {0, 0}, {200, 100}, {7, 7}, {0, 0}, {0, 0}},
    {"setpos(hall;+2;+0)", {45, 30}, {80, 20}, {7, 7}, {0, 0}, {0, 0}},
    {"setpos(hall;-1;+3;true)", {45, 30}, {20, 80}, {20, 80}, {0, 0}, {0, 0}},
    {"setpos(hall;1;1;;right)", {0, 0}, {20, 20}, {7, 7}, {240, 0}, {614, 0}},
    {"setpos(hall;1;1;;Left)", {0, 0}, {20, 20}, {7, 7}, {-240, 0}, {-614, 0}},
    {"setpos(hall;1;1;;up)", {0, 0}, {20, 20}, {7, 7}, {0, -240}, {0, -461}},
    {"setpos(hall;1;1;;down)", {0, 0}, {20, 20}, {7, 7}, {0, 240}, {0, 461}},
};

TEST_F(RoomSettings, Setpos) {
  for (const SetposCase& c : kSetpos) {
    SCOPED_TRACE(c.command);
    // Each case resets every value the command may write, so no case can pass on what the one
    // before it left.
    room(1).sollpos = c.sollbefore;
    room(1).position = {7, 7};
    s().slidevector = {};
    s().slideoffset = {};
    // Zeroed so that the check below proves setpos itself sets the cell size back to 20.
    s().walkcellsize = 0;
    eng::docommand(c.command);
    EXPECT_EQ(room(1).sollpos, c.soll);
    EXPECT_EQ(room(1).position, c.position);
    EXPECT_EQ(s().slidevector, c.slidevector);
    EXPECT_EQ(s().slideoffset, c.slideoffset);
    EXPECT_EQ(s().walkcellsize, 20);
  }
}

// A direction sets one axis; the other keeps the slide it had, and the offset follows both.
TEST_F(RoomSettings, SetposSlidesKeepTheOtherAxis) {
  eng::docommand("setpos(hall;1;1;;right)");
  // Clearing the offset here shows that the second command rebuilds both axes of the offset from
  // the kept vector, not just the vertical one.
  s().slideoffset = {};
  eng::docommand("setpos(hall;1;1;;up)");
  EXPECT_EQ(s().slidevector, (eng::point{240, -240}));
  EXPECT_EQ(s().slideoffset, (eng::point{614, -461}));
}

TEST_F(RoomSettings, SetposOfAnUnknownRoomChangesNothing) {
  // An unknown room stops the command before the slide and before any room is touched, even with a
  // direction given.
  eng::docommand("setpos(attic;3;3;true;right)");
  EXPECT_EQ(s().slidevector, (eng::point{}));
  EXPECT_EQ(room(1).sollpos, (eng::point{}));
  // The console gets exactly one line naming the unknown room.
  EXPECT_EQ(consolelines("attic"), 1);
}

struct RoomScrollCase {
  // The number in parentheses, plain or signed with + or -.
  const char* argument;
  // The scrollspeed before the command; signed arguments are added to it.
  int before;
  int speed;
  // Whether camerafollow should be on afterwards.
  bool follow;
};

// Up to 100 the speed is kept in 1..40 and the camera follows. Above 100 the camera stops
// following and the speed is the value less 100, with no cap at 40, so 150 gives 50. A signed
// argument is added first: 10 + 100 = 110 turns following off with speed 10, and 10 - 20 = -10 is
// raised to 1.
const RoomScrollCase kScroll[] = {
    {"0", 4, 1, true},     {"-5", 4, 1, true},      {"1", 4, 1, true},     {"40", 4, 40, true},
    {"41", 4, 40, true},   {"75", 4, 40, true},     {"100", 4, 40, true},  {"101", 4, 1, false},
    {"115", 4, 15, false}, {"140", 4, 40, false},   {"150", 4, 50, false}, {"+5", 10, 15, true},
    {"-20", 10, 1, true},  {"+100", 10, 10, false},
};

TEST_F(RoomSettings, Scrollspeed) {
  for (const RoomScrollCase& c : kScroll) {
    SCOPED_TRACE(c.argument);
    s().scrollspeed = c.before;
    // Set to the opposite of the expected value, so each case proves the command writes the flag.
    s().camerafollow = !c.follow;
    s().exprfloat = 1000;  // what an earlier command left: not the base
    eng::docommand(std::string("scrollspeed(") + c.argument + ")");
    EXPECT_EQ(s().scrollspeed, c.speed);
    EXPECT_EQ(s().camerafollow, c.follow);
  }
}

// ---- Light, walk map, shapes, taskbar -------------------------------------------------------

TEST_F(RoomSettings, SetlightSetsAtOnceOrLeavesTheEasingToTheTick) {
  // Here self is room 1 and map is room 2. Values are not capped, so 300 stays 300. A fifth
  // argument of fade or TRUE sets only the target light and leaves lightist at 100 for the tick to
  // ease; 1 sets both at once.
  struct Case {
    const char* command;
    int room;
    std::vector<int> light, lightist;
  } cases[] = {
      {"setlight(map;10;20;30)", 2, {10, 20, 30}, {10, 20, 30}},
      {"setlight(self;+10;-5;300)", 1, {110, 95, 300}, {110, 95, 300}},
      {"setlight(self;1;2;3;fade)", 1, {1, 2, 3}, {100, 100, 100}},
      {"setlight(self;1;2;3;TRUE)", 1, {1, 2, 3}, {100, 100, 100}},
      {"setlight(self;1;2;3;1)", 1, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Both rooms start at 100 in every channel. This way the relative case shows +10 and -5
    // applied to 100, and a change spilling into the other room would show.
    for (int r : {1, 2})
      for (int k = 1; k <= 3; ++k) room(r).light[k] = room(r).lightist[k] = 100;
    eng::docommand(c.command);
    for (int k = 1; k <= 3; ++k) {
      // Channels are 1-based in the room and 0-based in the expected vectors.
      EXPECT_EQ(room(c.room).light.get(k), c.light[k - 1]) << k;
      EXPECT_EQ(room(c.room).lightist.get(k), c.lightist[k - 1]) << k;
      // 3 - c.room picks room 2 when room 1 is the target, and room 1 when room 2 is.
      EXPECT_EQ(room(3 - c.room).light.get(k), 100) << "the other room";
    }
  }
}

TEST_F(RoomSettings, SetlightOnSelfWithNoRoomShownDoesNothing) {
  // With no current room, self names no room, so every room's light must keep its starting 0.
  s().currentroom = eng::kNoRoom;
  eng::docommand("setlight(self;1;2;3)");
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(room(r).light.get(1), 0);
}

TEST_F(RoomSettings, SetwalkmapBounds) {
  // The map spans 1..192 by 1..96, and both corners are accepted. An x of 0 or 193, or a y of 97,
  // changes nothing. The words false and 0 block the cell, while true leaves it free.
  struct Case {
    const char* command;
    // The cell to read back; it is unused when blocked is -1.
    int x, y;
    int blocked;  // the cell afterwards (it starts free), or -1 when nothing may change
  } cases[] = {
      {"setwalkmap(hall;1;1;false)", 1, 1, 1},    {"setwalkmap(hall;192;96;0)", 192, 96, 1},
      {"setwalkmap(hall;193;5;false)", 0, 0, -1}, {"setwalkmap(hall;5;97;false)", 0, 0, -1},
      {"setwalkmap(hall;0;5;false)", 0, 0, -1},   {"setwalkmap(hall;5;5;true)", 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    room(1).walkmap = eng::Walkmap();
    eng::docommand(c.command);
    // For a rejected cell no cell at all may end blocked, which also catches a write landing on
    // some other cell.
    if (c.blocked == -1)
      EXPECT_EQ(blocked(1), 0);
    else
      EXPECT_EQ(room(1).walkmap.blocked(c.x, c.y), c.blocked);
  }
  room(1).walkmap.setblocked(5, 5, 1);
  eng::docommand("setwalkmap(hall;5;5;yes)");
  EXPECT_EQ(room(1).walkmap.blocked(5, 5), 0) << "anything but false and 0 frees the cell";
}

// Ranges reaching past the map visit only its cells; a reversed range visits none.
TEST_F(RoomSettings, SetRectWalkmapBounds) {
  // Ends are inclusive and clipped to 1..192 by 1..96. So 190..195 by 1..2 keeps x 190..192,
  // giving 3 × 2 = 6 cells, and 3..5 by 4..4 gives 3. Either axis reversed gives none. Ends near
  // the int limits neither overflow nor wrap: the huge range fills all 192 × 96 cells, and the
  // range starting at 2000000000 fills none.
  struct Case {
    const char* command;
    int cells;  // blocked afterwards
  } cases[] = {
      {"set_rect_walkmap(hall;190;1;195;2;0)", 6},
      {"set_rect_walkmap(hall;3;4;5;4;false)", 3},
      {"set_rect_walkmap(hall;10;10;5;5;0)", 0},
      {"set_rect_walkmap(hall;5;10;10;5;0)", 0},
      {"set_rect_walkmap(hall;-2000000000;-2000000000;2000000000;2000000000;0)", 192 * 96},
      {"set_rect_walkmap(hall;2000000000;1;2000000001;5;0)", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    room(1).walkmap = eng::Walkmap();
    eng::docommand(c.command);
    EXPECT_EQ(blocked(1), c.cells);
  }
  room(1).walkmap = eng::Walkmap();
  eng::docommand("set_rect_walkmap(hall;190;1;195;2;0)");
  // The six cells of the first case are exactly x 190..192 at y 1 and 2.
  for (int x : {190, 191, 192})
    for (int y : {1, 2}) EXPECT_EQ(room(1).walkmap.blocked(x, y), 1) << x << "," << y;
  // A true last argument frees every cell of the whole map again.
  eng::docommand("set_rect_walkmap(hall;1;1;192;96;true)");
  EXPECT_EQ(blocked(1), 0) << "the walkable flag frees";
}

TEST_F(RoomSettings, EnablefxshapeAndTaskbarSwitches) {
  // enablefxshape turns shapes on only for true, in any case. taskbar also takes 1, and it sets
  // both taskbarenabled and taskbarshown. Any other word, yes included, turns both off.
  struct Case {
    const char* argument;
    bool shapes;
    bool taskbar;
  } cases[] = {{"true", true, true},    {"TRUE", true, true}, {"1", false, true},
               {"false", false, false}, {"0", false, false},  {"yes", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    // Every flag starts opposite to its expected value, so each case proves the commands write it.
    s().fxshapesenabled = !c.shapes;
    s().taskbarenabled = s().taskbarshown = !c.taskbar;
    eng::docommand(std::string("enablefxshape(") + c.argument + ")");
    eng::docommand(std::string("taskbar(") + c.argument + ")");
    EXPECT_EQ(s().fxshapesenabled, c.shapes);
    EXPECT_EQ(s().taskbarenabled, c.taskbar);
    EXPECT_EQ(s().taskbarshown, c.taskbar);
  }
}

}  // namespace
}  // namespace scripttest
