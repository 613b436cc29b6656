// The room change the room commands start, run through docommand: fade levels, the queued load,
// the blend snapshot, an unknown room, the transition arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roomfixture.h"
#include "state/fadestyles.h"
#include "world/shapemask.h"

namespace scripttest {
namespace {

using RoomCommands = RoomTest;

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

}  // namespace
}  // namespace scripttest
