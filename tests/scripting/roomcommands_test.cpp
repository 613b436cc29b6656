// The room commands run through docommand: the room change they start (fade levels, the queued
// load, the blend snapshot, an unknown room), the transition arguments, the view position and
// scroll speed, the room light, the walk map, the effect shapes and the taskbar switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scriptfixture.h"
#include "state/fadestyles.h"
#include "world/shapemask.h"

namespace scripttest {
namespace {

// Rooms "hall", "map" and "cellar"; a game of 640 x 480 with walk cells of 20 pixels. The hall
// is shown unless a case changes the fade state.
class RoomCommands : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    s().roomcount = 3;
    s().rooms[1].name = "hall";
    s().rooms[2].name = "map";
    s().rooms[3].name = "cellar";
    s().gamewidth = 640;
    s().gameheight = 480;
    s().walkcell = 20;
    show("hall", eng::kFadeFull);
  }
  void show(const std::string& room, const char* fadestate) {
    s().currentroom = room == "hall" ? 1 : room == "map" ? 2 : 3;
    s().fadestate = fadestate;
  }
  eng::Rroom& room(int r) { return s().rooms[r]; }
  int blocked(int r) {
    int n = 0;
    for (int x = 1; x <= 192; ++x)
      for (int y = 1; y <= 96; ++y) n += room(r).walkmap.blocked(x, y);
    return n;
  }
};

// ---- The room change ------------------------------------------------------------------------

// What each command does to the room fade from each state.
struct LifecycleCase {
  const char* name;
  const char* before;
  const char* command;
  const char* after;
  int level;           // the fade level afterwards (the hall starts at 100)
  const char* queued;  // queuedcommand afterwards (it starts empty)
  int currentroom;     // afterwards (the hall, 1, is current before)
};

const LifecycleCase kLifecycle[] = {
    {"shown, other room", "voll", "loadroom(map)", "fadeout", 270, "loadroom (map)", 1},
    {"shown, same room", "voll", "loadroom(hall)", "voll", 100, "", 1},
    {"shown, unload", "voll", "unloadroom", "fadeout", 255, "", 1},
    {"fading in, other room", "fadein", "loadroom(map)", "fadeout", 270, "loadroom (map)", 1},
    {"fading in, same room", "fadein", "loadroom(hall)", "fadeout", 270, "loadroom (hall)", 1},
    {"fading in, unload", "fadein", "unloadroom", "fadein", 100, "", 1},
    {"fading out, other room", "fadeout", "loadroom(map)", "fadeout", 270, "loadroom (map)", 1},
    {"fading out, same room", "fadeout", "loadroom(hall)", "fadeout", 270, "loadroom (hall)", 1},
    {"fading out, unload", "fadeout", "unloadroom", "fadeout", 100, "", 1},
    {"empty, other room", "leer", "loadroom(map)", "leer", -130, "", 2},
    {"empty, same room", "leer", "loadroom(hall)", "leer", -130, "", 1},
    {"empty, unload", "leer", "unloadroom", "leer", 100, "", 1},
};

TEST_F(RoomCommands, LifecycleOfTheRoomFade) {
  for (const LifecycleCase& c : kLifecycle) {
    SCOPED_TRACE(c.name);
    show("hall", c.before);
    s().fadelevel = 100;
    s().fadestyle = eng::fadeblack;
    s().queuedcommand.clear();
    s().queuedcountdown = 0;
    eng::docommand(c.command);
    EXPECT_EQ(s().fadestate, c.after);
    EXPECT_EQ(s().fadelevel, c.level);
    EXPECT_EQ(s().queuedcommand, c.queued);
    EXPECT_EQ(s().currentroom, c.currentroom);
    EXPECT_EQ(s().queuedcountdown, std::string(c.before) == "leer" && c.level == -130 ? 6 : 0);
  }
}

// The queued text runs through the same command once the screen is empty, and the last
// request made during a fade-out wins.
TEST_F(RoomCommands, TheQueuedLoadRunsWhenTheScreenIsEmpty) {
  eng::docommand("loadroom(map)");
  eng::docommand("loadroom(cellar)");
  EXPECT_EQ(s().queuedcommand, "loadroom (cellar)");
  s().fadestate = eng::kFadeEmpty;
  s().currentroom = eng::kNoRoom;
  eng::docommand(s().queuedcommand);
  EXPECT_EQ(s().currentroom, 3);
  EXPECT_TRUE(s().queuedcommand.empty());
  EXPECT_EQ(s().queuedcountdown, 6);
}

// The starting levels and the snapshot of the last frame by style: only the blend styles ask
// for a snapshot, and a load queued by a fade-out takes none (the fade-out took it).
struct StyleCase {
  int style;
  int fadeinlevel;
  bool snapshot;
};

const StyleCase kStyles[] = {{0, -130, false}, {1, -130, false}, {4, 90, false},
                             {5, -130, false}, {6, -10, true},   {7, -10, true}};

TEST_F(RoomCommands, StartingLevelsAndSnapshotByStyle) {
  for (const StyleCase& c : kStyles) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    show("hall", eng::kFadeFull);
    s().fadestyle = c.style;
    s().runtime.fadesnapshotdue = false;
    eng::docommand("loadroom(map)");
    EXPECT_EQ(s().fadelevel, 270);
    EXPECT_EQ(s().runtime.fadesnapshotdue, c.snapshot) << "leaving a shown room";

    s().runtime.fadesnapshotdue = false;
    s().fadestate = eng::kFadeEmpty;
    eng::docommand(s().queuedcommand);
    EXPECT_EQ(s().fadelevel, c.fadeinlevel);
    EXPECT_FALSE(s().runtime.fadesnapshotdue) << "queued by the fade-out";

    s().fadestate = eng::kFadeEmpty;
    eng::docommand("loadroom(cellar)");
    EXPECT_EQ(s().fadelevel, c.fadeinlevel);
    EXPECT_EQ(s().runtime.fadesnapshotdue, c.snapshot) << "given while nothing is shown";
  }
}

TEST_F(RoomCommands, UnloadFadesABlendStyleOutAsFadeblackAndRemembersIt) {
  for (int style : {1, 5, 6, 7}) {
    SCOPED_TRACE("style " + std::to_string(style));
    show("hall", eng::kFadeFull);
    s().fadestyle = style;
    s().nextfadestyle = -1;
    eng::docommand("unloadroom");
    EXPECT_EQ(s().fadestyle, style >= 6 ? 1 : style);
    EXPECT_EQ(s().nextfadestyle, style >= 6 ? style : -1);
    EXPECT_FALSE(s().runtime.fadesnapshotdue);
  }
}

// An unknown room is named once on the console and changes nothing, whatever is on the screen:
// no fade-out with nothing after it, no current room of -1, no change of style.
TEST_F(RoomCommands, AnUnknownRoomChangesNothing) {
  for (const char* state : {"voll", "fadein", "fadeout", "leer"}) {
    SCOPED_TRACE(state);
    show("hall", state);
    s().fadelevel = 100;
    s().fadestyle = 2;
    s().nextfadestyle = -1;
    s().queuedcommand.clear();
    s().konsole.liste.clear();
    eng::docommand("loadroom(attic;blend)");
    EXPECT_EQ(s().fadestate, state);
    EXPECT_EQ(s().currentroom, 1);
    EXPECT_EQ(s().fadelevel, 100);
    EXPECT_EQ(s().fadestyle, 2);
    EXPECT_EQ(s().nextfadestyle, -1);
    EXPECT_TRUE(s().queuedcommand.empty());
    EXPECT_EQ(s().queuedcountdown, 0);
    EXPECT_EQ(consolelines("attic"), 1);
  }
}

TEST_F(RoomCommands, TheShownRoomKeepsShowingButTakesTheNewStyle) {
  s().fadestyle = 2;
  eng::docommand("loadroom(hall;7)");
  EXPECT_EQ(s().fadestate, eng::kFadeFull);
  EXPECT_EQ(s().fadestyle, 7);
  EXPECT_EQ(s().nextfadestyle, 2);
}

TEST_F(RoomCommands, LoadingLogsTheRoomAndMarksLoadedCharactersForUpkeep) {
  show("hall", eng::kFadeEmpty);
  s().rooms[2].name = "map";
  s().loadedcharflags = {"1", "0", "2", "1"};
  eng::docommand("loadroom(MAP)");
  ASSERT_FALSE(s().konsole.liste.empty());
  EXPECT_EQ(s().konsole.liste.back(), "\xC2\xA6Room loaded \"map\".");
  EXPECT_EQ(s().loadedcharflags, (Lines{"2", "0", "2", "2"}));
}

TEST_F(RoomCommands, LoadingMakesTheRoomsParticleAreaMask) {
  eng::Rroom& map = room(2);
  map.width = 100;
  map.height = 50;
  eng::Rfxshape& f = map.fxshape[2];
  f.active = true;
  f.style = 2;
  f.ecken[1] = {10, 10};
  f.ecken[2] = {40, 10};
  f.ecken[3] = {40, 30};
  f.ecken[4] = {10, 30};
  show("hall", eng::kFadeEmpty);
  eng::docommand("loadroom(map)");
  EXPECT_TRUE(s().shapemaskcreated);
  EXPECT_TRUE(eng::insideshape(25, 20));
  EXPECT_FALSE(eng::insideshape(60, 20));
  // The next room has no particle area: the mask goes.
  s().fadestate = eng::kFadeEmpty;
  eng::docommand("loadroom(cellar)");
  EXPECT_FALSE(s().shapemaskcreated);
  EXPECT_FALSE(eng::insideshape(25, 20));
}

// During a skipped cutscene the load is only recorded, for the end of the skip.
TEST_F(RoomCommands, ASkippedCutsceneOnlyRecordsTheLoad) {
  s().cutmode.incutscene = true;
  s().cutmode.jumpover = true;
  eng::docommand("loadroom(Map;blend)");
  EXPECT_EQ(s().cutmode.lastroom, "loadroom(map;blend)");
  EXPECT_EQ(s().fadestate, eng::kFadeFull);
  EXPECT_EQ(s().fadestyle, 0);
}

// ---- Transition arguments -------------------------------------------------------------------

struct TransitionCase {
  const char* argument;
  int style;  // -1: no style, nothing changes
  bool error;
};

const TransitionCase kTransitions[] = {
    {"direct", 0, false}, {"fadeblack", 1, false}, {"rectangle", 2, false},
    {"circle", 3, false}, {"shutters", 4, false},  {"clock", 5, false},
    {"blend", 6, false},  {"BlendSlow", 7, false}, {"0", 0, false},
    {"7", 7, false},      {"8", -1, false},        {"9", -1, false},
    {"fade", -1, false},  {"12", -1, false},       {"x", -1, true},
    {"-", -1, true},
};

TEST_F(RoomCommands, TransitionArguments) {
  for (const TransitionCase& c : kTransitions) {
    SCOPED_TRACE(c.argument);
    const int expected = c.style == -1 ? 2 : c.style;
    // setscreenchange: the style only.
    s().fadestyle = 2;
    s().nextfadestyle = 5;
    s().konsole.liste.clear();
    eng::docommand(std::string("setscreenchange(") + c.argument + ")");
    EXPECT_EQ(s().fadestyle, expected);
    EXPECT_EQ(s().nextfadestyle, 5);
    EXPECT_EQ(consolelines("is not a valid integer value"), c.error ? 1 : 0);
    // loadroom of the shown room: the style, the old one remembered.
    s().fadestyle = 2;
    s().nextfadestyle = -1;
    eng::docommand(std::string("loadroom(hall;") + c.argument + ")");
    EXPECT_EQ(s().fadestyle, expected);
    EXPECT_EQ(s().nextfadestyle, c.style == -1 ? -1 : 2);
  }
}

TEST_F(RoomCommands, AnEmptyTransitionChangesNothing) {
  s().fadestyle = 3;
  eng::docommand("loadroom(hall;)");
  eng::docommand("setscreenchange()");
  EXPECT_EQ(s().fadestyle, 3);
  EXPECT_EQ(s().nextfadestyle, -1);
}

// ---- The view -------------------------------------------------------------------------------

struct SetposCase {
  const char* command;
  eng::point sollbefore;
  eng::point soll;
  eng::point position;  // the room's position starts at (7, 7)
  eng::point slidevector;
  eng::point slideoffset;
};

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

TEST_F(RoomCommands, Setpos) {
  for (const SetposCase& c : kSetpos) {
    SCOPED_TRACE(c.command);
    room(1).sollpos = c.sollbefore;
    room(1).position = {7, 7};
    s().slidevector = {};
    s().slideoffset = {};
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
TEST_F(RoomCommands, SetposSlidesKeepTheOtherAxis) {
  eng::docommand("setpos(hall;1;1;;right)");
  s().slideoffset = {};
  eng::docommand("setpos(hall;1;1;;up)");
  EXPECT_EQ(s().slidevector, (eng::point{240, -240}));
  EXPECT_EQ(s().slideoffset, (eng::point{614, -461}));
}

TEST_F(RoomCommands, SetposOfAnUnknownRoomChangesNothing) {
  eng::docommand("setpos(attic;3;3;true;right)");
  EXPECT_EQ(s().slidevector, (eng::point{}));
  EXPECT_EQ(room(1).sollpos, (eng::point{}));
  EXPECT_EQ(consolelines("attic"), 1);
}

struct ScrollCase {
  const char* argument;
  int before;
  int speed;
  bool follow;
};

const ScrollCase kScroll[] = {
    {"0", 4, 1, true},     {"-5", 4, 1, true},      {"1", 4, 1, true},     {"40", 4, 40, true},
    {"41", 4, 40, true},   {"75", 4, 40, true},     {"100", 4, 40, true},  {"101", 4, 1, false},
    {"115", 4, 15, false}, {"140", 4, 40, false},   {"150", 4, 50, false}, {"+5", 10, 15, true},
    {"-20", 10, 1, true},  {"+100", 10, 10, false},
};

TEST_F(RoomCommands, Scrollspeed) {
  for (const ScrollCase& c : kScroll) {
    SCOPED_TRACE(c.argument);
    s().scrollspeed = c.before;
    s().camerafollow = !c.follow;
    s().exprfloat = 1000;  // what an earlier command left: not the base
    eng::docommand(std::string("scrollspeed(") + c.argument + ")");
    EXPECT_EQ(s().scrollspeed, c.speed);
    EXPECT_EQ(s().camerafollow, c.follow);
  }
}

// ---- Light, walk map, shapes, taskbar -------------------------------------------------------

TEST_F(RoomCommands, SetlightSetsAtOnceOrLeavesTheEasingToTheTick) {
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
    for (int r : {1, 2})
      for (int k = 1; k <= 3; ++k) room(r).light[k] = room(r).lightist[k] = 100;
    eng::docommand(c.command);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(room(c.room).light.get(k), c.light[k - 1]) << k;
      EXPECT_EQ(room(c.room).lightist.get(k), c.lightist[k - 1]) << k;
      EXPECT_EQ(room(3 - c.room).light.get(k), 100) << "the other room";
    }
  }
}

TEST_F(RoomCommands, SetlightOnSelfWithNoRoomShownDoesNothing) {
  s().currentroom = eng::kNoRoom;
  eng::docommand("setlight(self;1;2;3)");
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(room(r).light.get(1), 0);
}

TEST_F(RoomCommands, SetwalkmapBounds) {
  struct Case {
    const char* command;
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
TEST_F(RoomCommands, SetRectWalkmapBounds) {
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
  for (int x : {190, 191, 192})
    for (int y : {1, 2}) EXPECT_EQ(room(1).walkmap.blocked(x, y), 1) << x << "," << y;
  eng::docommand("set_rect_walkmap(hall;1;1;192;96;true)");
  EXPECT_EQ(blocked(1), 0) << "the walkable flag frees";
}

TEST_F(RoomCommands, EnablefxshapeAndTaskbarSwitches) {
  struct Case {
    const char* argument;
    bool shapes;
    bool taskbar;
  } cases[] = {{"true", true, true},    {"TRUE", true, true}, {"1", false, true},
               {"false", false, false}, {"0", false, false},  {"yes", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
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
