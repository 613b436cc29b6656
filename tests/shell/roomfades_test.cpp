// The room's fades through the tick: fade-out and fade-in in every transition style, the first
// fade-in tick with the room's enter and loop blocks, the tear-down once the screen is empty
// and the queued command after it, the taskbar slide, following the player and scrolling.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/doubles/canvasnull.h"
#include "platform/openal/sound_channels.h"
#include "state/imageslots.h"
#include "state/scripttext.h"
#include "support/casename.h"
#include "support/readstate.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"
#include "support/testgame.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

using eng::Engine;
using testing_support::NameFrom;
using testing_support::tickof;

// Rooms 1 "hall" (shown) and 2 "yard"; their blocks name the room they belong to.
class RoomFades : public TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    Engine& st = s();
    st.roomcount = 2;
    const char* names[] = {"hall", "yard"};
    for (int r = 1; r <= 2; ++r) {
      const std::string n = names[r - 1];
      st.rooms[r].name = n;
      st.rooms[r].skript = {"on(enter) entered(" + n + ")", "on(exit) left(" + n + ")",
                            "on(loop1) if_num(x;1) {loopa(" + n + ")}",
                            "on(loop2) loopb(" + n + ")"};
    }
  }
  int runs(const std::string& command) {
    int n = 0;
    for (const std::string& t : traced()) n += t == command;
    return n;
  }
  // What the room-loading command leaves when it has made a room current while the screen was
  // empty: the countdown that the next tick turns into the fade-in.
  void roomloaded(int32_t room, int32_t style, int32_t level) {
    Engine& st = s();
    st.fadestate = eng::kFadeEmpty;
    st.currentroom = room;
    st.fadestyle = style;
    st.fadelevel = level;
    st.queuedcountdown = 6;
  }
  // Ticks until `fadestate` leaves `from` (at most `limit`); the levels after each tick.
  std::vector<int32_t> tickwhile(const char* from, int limit = 400) {
    std::vector<int32_t> levels;
    for (int k = 0; k < limit && s().fadestate == from; ++k) {
      tick();
      levels.push_back(s().fadelevel);
    }
    return levels;
  }
};

// ---- Fade-out ----------------------------------------------------------------------------------

struct OutCase {
  const char* name;
  int32_t style;
  int32_t start;
  const char* queued;
  int moving;    // ticks in which the level falls
  int32_t last;  // the level it stops at
};

void PrintTo(const OutCase& c, std::ostream* os) { *os << c.name; }

class FadeOut : public RoomFades, public ::testing::WithParamInterface<OutCase> {};

// The level falls by the style's step, never below 0, and the screen is empty at the first tick
// that starts at or below the style's end level.
TEST_P(FadeOut, FallsByTheStyleStepThenEmptiesTheScreen) {
  const OutCase& c = GetParam();
  Engine& st = s();
  st.fadestate = eng::kFadeOut;
  st.fadestyle = c.style;
  st.fadelevel = c.start;
  st.queuedcommand = c.queued;
  std::vector<int32_t> levels = tickwhile(eng::kFadeOut);
  ASSERT_EQ(st.fadestate, eng::kFadeEmpty);
  EXPECT_EQ(int(levels.size()), c.moving + 1);
  EXPECT_EQ(levels.back(), c.last);
  if (c.moving > 1) {
    EXPECT_GT(levels[c.moving - 2], c.last) << "it reached its end level only at tick " << c.moving;
  }
  EXPECT_EQ(st.currentroom, eng::kNoRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FadeOut,
    ::testing::Values(
        OutCase{"direct at once", 0, 270, "loadroom (yard)", 0, 270},
        OutCase{"fadeblack from 270 in 25", 1, 270, "loadroom (yard)", 25, 0},
        OutCase{"rectangle from 270 in 25", 2, 270, "loadroom (yard)", 25, 0},
        OutCase{"circle from 270 in 39", 3, 270, "loadroom (yard)", 39, 0},
        OutCase{"shutters stop at 90", 4, 270, "loadroom (yard)", 60, 90},
        OutCase{"clock from 255 in 37", 5, 255, "", 37, 0},
        OutCase{"blend into a room falls 50", 6, 270, "loadroom (yard)", 6, 0},
        OutCase{"blend into a room in any case falls 50", 6, 270, "LoadRoom (yard)", 6, 0},
        OutCase{"blend into nothing falls 5", 6, 255, "", 51, 0},
        OutCase{"blendslow into another command falls 5", 7, 270, "setnum(x;2)", 54, 0},
        OutCase{"blendslow into a room falls 50", 7, 270, "loadroom (yard)", 6, 0},
        OutCase{"style 9 fades as blendslow", 9, 255, "", 51, 0},
        OutCase{"style -3 fades as direct", -3, 255, "", 0, 255}),
    NameFrom<&OutCase::name>{});

// ---- Fade-in -----------------------------------------------------------------------------------

struct InCase {
  const char* name;
  int32_t style;
  int32_t start;
  int rising;  // ticks in which the level rises; "voll" one tick later
};

void PrintTo(const InCase& c, std::ostream* os) { *os << c.name; }

class FadeIn : public RoomFades, public ::testing::WithParamInterface<InCase> {};

TEST_P(FadeIn, RisesByTheStyleStepToFull) {
  const InCase& c = GetParam();
  Engine& st = s();
  roomloaded(2, c.style, c.start);
  tick();
  ASSERT_EQ(st.fadestate, c.rising == 0 ? eng::kFadeFull : eng::kFadeIn) << "the countdown of 6";
  std::vector<int32_t> levels{st.fadelevel};
  std::vector<int32_t> more = tickwhile(eng::kFadeIn);
  levels.insert(levels.end(), more.begin(), more.end());
  ASSERT_EQ(st.fadestate, eng::kFadeFull);
  EXPECT_EQ(int(levels.size()), c.rising == 0 ? 1 : c.rising + 1);
  EXPECT_EQ(levels.back(), c.rising == 0 ? c.start : 255);
  if (c.rising > 1) {
    EXPECT_LT(levels[c.rising - 2], 255);
  }
  tick();
  EXPECT_EQ(runs("entered(yard)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, FadeIn,
                         ::testing::Values(InCase{"direct at once", 0, -130, 0},
                                           InCase{"fadeblack from -130 in 35", 1, -130, 35},
                                           InCase{"rectangle from -130 in 35", 2, -130, 35},
                                           InCase{"circle from -130 in 55", 3, -130, 55},
                                           InCase{"shutters from 90 in 55", 4, 90, 55},
                                           InCase{"clock from -130 in 55", 5, -130, 55},
                                           InCase{"blend from -10 in 34", 6, -10, 34},
                                           InCase{"blendslow from -10 in 89", 7, -10, 89},
                                           InCase{"style 8 fades in as blendslow", 8, -10, 89},
                                           InCase{"style 12 fades in as blendslow", 12, -10, 89},
                                           InCase{"style -1 fades in as direct", -1, -130, 0}),
                         NameFrom<&InCase::name>{});

// A transition given for one room change holds until the fade-in is complete.
TEST_F(RoomFades, OneOffTransitionEndsWithTheFadeIn) {
  Engine& st = s();
  roomloaded(2, 6, -10);
  st.nextfadestyle = 1;
  tick(34);
  EXPECT_EQ(st.fadestate, eng::kFadeIn);
  EXPECT_EQ(st.fadestyle, 6);
  tick();
  EXPECT_EQ(st.fadestate, eng::kFadeFull);
  EXPECT_EQ(st.fadestyle, 1);
  EXPECT_EQ(st.nextfadestyle, -1);
}

// The first fade-in tick queues the enter block and both loops afresh, builds the loops' brace
// tables and sends the loop readers back to their tops; the scripts run from the next tick.
TEST_F(RoomFades, FirstFadeInTickStartsTheRoomScripts) {
  Engine& st = s();
  st.loop1queue = {"old(1)", "older(1)"};
  st.loop2queue = {"old(2)"};
  st.cursorlines[2] = 4;
  st.cursorcolumns[2] = 9;
  st.cursorlines[3] = 2;
  st.cursorcolumns[3] = 5;
  st.loop1wait = 3;  // holds the loops in this test's first ticks
  st.loop2wait = 3;
  roomloaded(2, 1, -130);
  tick();
  EXPECT_EQ(st.loop1queue, (eng::stringlist{"if_num(x;1){loopa(yard)}"}));
  EXPECT_EQ(st.loop1text, "if_num(x;1){loopa(yard)}");
  EXPECT_EQ(st.loop2queue, (eng::stringlist{"loopb(yard)"}));
  EXPECT_EQ(st.loop2text, "loopb(yard)");
  ASSERT_EQ(st.loop1braces.size(), 1u);
  EXPECT_EQ(st.loop1braces[0].open, 12);
  EXPECT_EQ(st.loop1braces[0].close, 24);
  EXPECT_TRUE(st.loop2braces.empty());
  EXPECT_EQ(st.cursorlines[2], 0);
  EXPECT_EQ(st.cursorcolumns[2], 1);
  EXPECT_EQ(st.cursorlines[3], 0);
  EXPECT_EQ(st.cursorcolumns[3], 1);
  EXPECT_EQ(st.enterexitqueue.size(), 1u);
  EXPECT_EQ(runs("entered(yard)"), 0) << "the scripts of the first tick have already run";
  const int64_t first = st.scriptrun.tick;
  tick(3);
  EXPECT_EQ(tickof("entered(yard)"), first + 1);
  EXPECT_EQ(tickof("loopb(yard)"), first + 3) << "once its wait is over";
}

// The first fade-in tick is the one the fade-in starts with, whatever the style does to the
// level: a style changed between the room command and the fade-in may start from a level that
// another style starts from, or from none.
struct FirstTickCase {
  const char* name;
  int32_t levelfromcommand;
  int32_t styleatfadein;
};

void PrintTo(const FirstTickCase& c, std::ostream* os) { *os << c.name; }

class FirstFadeInTick : public RoomFades, public ::testing::WithParamInterface<FirstTickCase> {};

TEST_P(FirstFadeInTick, QueuesTheEnterBlockOnce) {
  const FirstTickCase& c = GetParam();
  roomloaded(2, c.styleatfadein, c.levelfromcommand);
  tick(200);
  EXPECT_EQ(s().fadestate, eng::kFadeFull);
  EXPECT_EQ(runs("entered(yard)"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    StyleChanged, FirstFadeInTick,
    ::testing::Values(FirstTickCase{"fadeblack level then blendslow passes -10", -130, 7},
                      FirstTickCase{"shutters level then fadeblack", 90, 1},
                      FirstTickCase{"blend level then circle", -10, 3},
                      FirstTickCase{"unchanged fadeblack", -130, 1}),
    NameFrom<&FirstTickCase::name>{});

// ---- The empty screen --------------------------------------------------------------------------

// Everything the tear-down does, in the tick the fade-out ends; the queued command runs four
// ticks later through the queued-command step.
TEST_F(RoomFades, TearDownEmptiesTheRoomAndRunsTheQueuedCommandFourTicksLater) {
  Engine& st = s();
  testing_support::TempDir dir;

  // Speech: instance 1 speaks, instance 2 does not; the five speech channels and one sound play.
  plat::SoundChannels sound([](const std::string&) {});
  plat::services().sound = &sound;
  const auto tone = dir / "tone.wav";
  ASSERT_TRUE(testing_support::writeTone(tone, {}));
  for (int k = 1; k <= 5; ++k) {
    st.speechchannels[k] = sound.createStream(tone);
    sound.play(st.speechchannels[k]);
  }
  st.soundchannels[1] = sound.createStream(tone);
  sound.play(st.soundchannels[1]);
  st.roomchars[1].instance = "mira";
  st.roomchars[1].speaktime = 40;
  st.roomchars[1].speaktext = "Hello.";
  st.roomchars[2].instance = "tom";
  st.roomchars[2].speaktext = "said before";

  st.loop1wait = 7;
  st.loop2wait = -1;

  // Pictures: the room's two and an item's.
  plat::NullCanvas canvas;
  plat::services().canvas = &canvas;
  eng::markimageslotsfree();
  const auto png = dir.write("p.png", testing_support::testpng(2, 2));
  const int32_t floor = eng::addimage("roo_floor", png);
  const int32_t key = eng::addimage("ite_key", png);
  const int32_t door = eng::addimage("roo_door", png);
  ASSERT_EQ(canvas.images().count(), 3);

  // Objects: the hall's door (definition 1, state 1 drawn with cached slots, an instobj state to
  // go back to) and the yard's well (definition 2, not in the shown room).
  st.objects[1].name = "door";
  st.objects[1].frame[1].image1 = "door";
  st.objects[1].frame[1].image1num = door;
  st.objects[1].frame[1].image2num = floor;
  st.objects[2].name = "well";
  st.objects[2].frame[1].image1 = "well";
  st.objects[2].frame[1].image1num = 12;
  auto place = [&st](int32_t room, int32_t def, int32_t zustand, int32_t inst_zustand) {
    st.rooms[room].maxobj = 1;
    eng::Rroomobj& ro = st.rooms[room].objekt[1];
    ro.source = ro.instance = st.objects.get(def).name;
    ro.sourcenum = def;
    ro.zustand = zustand;
    ro.inst_zustand = inst_zustand;
  };
  place(1, 1, 1, 3);
  place(2, 2, 2, -1);

  st.hovername = "door";
  st.lasthovername = "door";
  st.infotext = "a door";

  st.fadestate = eng::kFadeOut;
  st.fadestyle = 0;
  st.queuedcommand = "setnum(arrived;1)";
  tick();
  const int64_t emptied = st.scriptrun.tick;

  EXPECT_EQ(st.fadestate, eng::kFadeEmpty);
  // 1. the exit block, queued for the next tick's scripts
  EXPECT_EQ(st.enterexitqueue, (eng::stringlist{"left(hall)"}));
  // 2. speech silenced
  EXPECT_EQ(st.roomchars.get(1).speaktime, 0);
  EXPECT_EQ(st.roomchars.get(1).speaktext, "");
  EXPECT_EQ(st.roomchars.get(2).speaktext, "said before") << "only who speaks falls silent";
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(sound.state(st.speechchannels.get(k))->playing) << k;
  EXPECT_TRUE(sound.state(st.soundchannels.get(1))->playing);
  // 3. loop waits
  EXPECT_EQ(st.loop1wait, 0);
  EXPECT_EQ(st.loop2wait, 0);
  // 4. the room's pictures freed, the item's kept
  EXPECT_EQ(canvas.images().count(), 1);
  for (int32_t slot : {floor, door}) {
    EXPECT_EQ(st.images.get(slot).id, -1) << slot;
    EXPECT_EQ(st.images.get(slot).name, "") << slot;
  }
  EXPECT_EQ(st.images.get(key).name, "ite_key");
  EXPECT_EQ(eng::imageslotofkey("roo_door"), -1);
  // 5. the shown room's objects look their pictures up again; other rooms' keep theirs
  EXPECT_EQ(st.objects.get(1).frame.get(1).image1num, -99);
  EXPECT_EQ(st.objects.get(1).frame.get(30).image2num, -99);
  EXPECT_FALSE(st.objects.get(1).frame.allocated(31)) << "a state never written stays so";
  EXPECT_EQ(st.objects.get(2).frame.get(1).image1num, 12);
  // 6. hover, room, info text
  EXPECT_EQ(st.lasthovername, "none");
  EXPECT_EQ(st.hovername, "jaaaaaaa");
  EXPECT_EQ(st.currentroom, eng::kNoRoom);
  EXPECT_EQ(st.infotext, "");
  // 7. objects back to their state before instobj
  EXPECT_EQ(st.rooms.get(1).objekt.get(1).zustand, 3);
  EXPECT_EQ(st.rooms.get(1).objekt.get(1).inst_zustand, -1);
  EXPECT_EQ(st.rooms.get(2).objekt.get(1).zustand, 2);
  // 8. the queued command four ticks later
  EXPECT_EQ(st.queuedcountdown, 5);
  tick(5);
  EXPECT_EQ(tickof("left(hall)"), emptied + 1);
  EXPECT_EQ(tickof("setnum(arrived;1)"), emptied + 4);
  EXPECT_EQ(runs("setnum(arrived;1)"), 1);
  EXPECT_EQ(var("arrived"), "1");
  EXPECT_EQ(runs("left(hall)"), 1);
  EXPECT_EQ(st.fadestate, eng::kFadeEmpty) << "nothing loads a room";
}

struct QueuedCase {
  const char* name;
  const char* queued;
  int32_t countdown;
  const char* left;  // what `queuedcommand` holds afterwards
  int loadlines;     // console lines saying the save game could not be read
};

void PrintTo(const QueuedCase& c, std::ostream* os) { *os << c.name; }

class AfterTheFadeOut : public RoomFades, public ::testing::WithParamInterface<QueuedCase> {};

TEST_P(AfterTheFadeOut, QueuedCommandDecidesWhatComesNext) {
  const QueuedCase& c = GetParam();
  Engine& st = s();
  st.fadestate = eng::kFadeOut;
  st.fadestyle = 0;
  st.queuedcommand = c.queued;
  tick();
  EXPECT_EQ(st.queuedcountdown, c.countdown);
  EXPECT_EQ(st.queuedcommand, c.left);
  EXPECT_EQ(consolelines("could not be read"), c.loadlines);
}

INSTANTIATE_TEST_SUITE_P(Queued, AfterTheFadeOut,
                         ::testing::Values(QueuedCase{"a command counts down", "loadroom (yard)", 5,
                                                      "loadroom (yard)", 0},
                                           QueuedCase{"nothing queued", "", 0, "", 0},
                                           QueuedCase{"a save game loads", "\"loadgame\"", 0, "",
                                                      1},
                                           QueuedCase{"loadgame without quotes is a command",
                                                      "loadgame", 5, "loadgame", 0}),
                         NameFrom<&QueuedCase::name>{});

// ---- Taskbar -----------------------------------------------------------------------------------

struct TaskbarCase {
  const char* name;
  int32_t mode;
  bool visible;
  bool attop;
  int32_t start;
  std::vector<int32_t> positions;  // after each tick
  int32_t slide;                   // after the last
};

void PrintTo(const TaskbarCase& c, std::ostream* os) { *os << c.name; }

class TaskbarSlide : public RoomFades, public ::testing::WithParamInterface<TaskbarCase> {};

// A taskbar of 45 pixels with 10 of them left showing when it is away.
TEST_P(TaskbarSlide, SlidesOrJumpsByMode) {
  const TaskbarCase& c = GetParam();
  Engine& st = s();
  st.taskbarenabled = true;
  st.taskbarsize = 45;
  st.taskbarhide = 10;
  st.taskbarmode = c.mode;
  st.taskbarvisible = c.visible;
  st.taskbarattop = c.attop;
  st.taskbarslidepos = c.start;
  std::vector<int32_t> got;
  for (std::size_t k = 0; k < c.positions.size(); ++k) {
    tick();
    got.push_back(st.taskbarslidepos);
  }
  EXPECT_EQ(got, c.positions);
  EXPECT_EQ(st.taskbarslide, c.slide);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TaskbarSlide,
    ::testing::Values(
        TaskbarCase{"mode 2 slides in 10 a tick", 2, true, false, 35, {25, 15, 5, 0, 0}, 0},
        TaskbarCase{"mode 2 slides away 10 a tick", 2, false, false, 0, {10, 20, 30, 35, 35}, 35},
        TaskbarCase{"mode 3 at the top slides away upward", 3, false, true, 20, {30, 35}, -35},
        TaskbarCase{"mode 1 jumps in", 1, true, false, 35, {0}, 0},
        TaskbarCase{"mode 1 jumps away", 1, false, true, 0, {35}, -35},
        TaskbarCase{"mode 0 stays", 0, false, false, 12, {12, 12}, 12}),
    NameFrom<&TaskbarCase::name>{});

TEST_F(RoomFades, DisabledTaskbarStaysWhereItIs) {
  Engine& st = s();
  st.taskbarmode = 2;
  st.taskbarsize = 45;
  st.taskbarslidepos = 20;
  st.taskbarslide = 7;
  tick(2);
  EXPECT_EQ(st.taskbarslidepos, 20);
  EXPECT_EQ(st.taskbarslide, 7);
}

// ---- Following the player ----------------------------------------------------------------------

struct FollowCase {
  const char* name;
  std::function<void(Engine&)> setup;
  const char* command;  // the room-loading text run, or "" for none
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowPlayer : public RoomFades, public ::testing::WithParamInterface<FollowCase> {};

// Mira is the player, standing in the yard; the hall is shown.
TEST_P(FollowPlayer, LoadsThePlayersRoomWhenItIsNotShown) {
  const FollowCase& c = GetParam();
  Engine& st = s();
  st.playername = "mira";
  st.roomchars[3].instance = "mira";
  st.roomchars[3].iswhere = "yard";
  c.setup(st);
  tick();
  std::vector<std::string> loads;
  for (const std::string& t : traced())
    if (t.starts_with("loadroom")) loads.push_back(t);
  EXPECT_EQ(loads, std::string(c.command).empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.command});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowPlayer,
    ::testing::Values(
        FollowCase{"shown room is another", [](Engine&) {}, "loadroom (\"yard\")"},
        FollowCase{"no room shown",
                   [](Engine& st) {
                     st.fadestate = eng::kFadeEmpty;
                     st.currentroom = eng::kNoRoom;
                   },
                   "loadroom (\"yard\")"},
        FollowCase{"player in the shown room", [](Engine& st) { st.currentroom = 2; }, ""},
        FollowCase{"fading in", [](Engine& st) { st.fadestate = eng::kFadeIn; }, ""},
        FollowCase{"fading out",
                   [](Engine& st) {
                     st.fadestate = eng::kFadeOut;
                     st.fadelevel = 200;
                     st.fadestyle = 1;
                   },
                   ""},
        FollowCase{"cutscene runs",
                   [](Engine& st) {
                     st.cutscenes[1].name = "intro";
                     st.cutscenes[1].skript = {"wait(10)"};
                     st.cutmode.incutscene = true;
                     st.cutmode.name_of_scene = "intro";
                   },
                   ""},
        FollowCase{"nobody is the player", [](Engine& st) { st.playername = eng::kNobody; }, ""},
        FollowCase{"player stands in no known room",
                   [](Engine& st) { st.roomchars[3].iswhere = "cellar"; }, ""},
        FollowCase{"player beyond instance 127",
                   [](Engine& st) {
                     st.roomchars[3].instance = "";
                     st.roomchars[128].instance = "mira";
                     st.roomchars[128].iswhere = "yard";
                   },
                   ""}),
    NameFrom<&FollowCase::name>{});

// ---- Scrolling ---------------------------------------------------------------------------------

struct ScrollCase {
  const char* name;
  std::function<void(Engine&)> setup;
  int32_t room;         // the room watched; its view starts at (0, 0) aiming at (10, -7)
  eng::point position;  // after one tick
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class Scrolling : public RoomFades, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Scrolling, ViewMovesTowardItsTarget) {
  const ScrollCase& c = GetParam();
  Engine& st = s();
  st.scrollspeed = 4;
  st.rooms[c.room].position = {0, 0};
  st.rooms[c.room].sollpos = {10, -7};
  c.setup(st);
  tick();
  EXPECT_EQ(st.rooms.get(c.room).position, c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Scrolling,
    ::testing::Values(
        ScrollCase{"shown room by the scroll speed", [](Engine&) {}, 1, {4, -4}},
        ScrollCase{"speed past the target stops on it",
                   [](Engine& st) { st.scrollspeed = 9; },
                   1,
                   {9, -7}},
        ScrollCase{"view never placed jumps",
                   [](Engine& st) {
                     st.rooms[1].position = {-1, 3};
                   },
                   1,
                   {10, -7}},
        ScrollCase{"while fading in", [](Engine& st) { st.fadestate = eng::kFadeIn; }, 1, {4, -4}},
        ScrollCase{
            "not while empty", [](Engine& st) { st.fadestate = eng::kFadeEmpty; }, 1, {0, 0}},
        ScrollCase{"not while fading out",
                   [](Engine& st) {
                     st.fadestate = eng::kFadeOut;
                     st.fadestyle = 1;
                     st.fadelevel = 200;
                   },
                   1,
                   {0, 0}},
        ScrollCase{"sub room shown",
                   [](Engine& st) {
                     st.subroomshown = true;
                     st.subroomindex = 2;
                     st.subroomfadein = true;
                   },
                   2,
                   {4, -4}},
        ScrollCase{"sub room not shown", [](Engine& st) { st.subroomindex = 2; }, 2, {0, 0}},
        ScrollCase{"taskbar room",
                   [](Engine& st) {
                     st.taskbarenabled = true;
                     st.taskbarroomindex = 2;
                   },
                   2,
                   {4, -4}},
        ScrollCase{"taskbar without a room of its own",
                   [](Engine& st) {
                     st.taskbarenabled = true;
                     st.taskbarroomindex = 0;
                     st.anyroomname = "yard";
                     st.anyroomindex = 2;
                   },
                   2,
                   {4, -4}},
        ScrollCase{"any room named",
                   [](Engine& st) {
                     st.anyroomname = "yard";
                     st.anyroomindex = 2;
                   },
                   2,
                   {4, -4}},
        ScrollCase{"any room not named", [](Engine& st) { st.anyroomindex = 2; }, 2, {0, 0}}),
    NameFrom<&ScrollCase::name>{});

// A skipped cutscene puts the view straight onto its target every tick.
TEST_F(RoomFades, SkippedCutsceneJumpsTheView) {
  Engine& st = s();
  st.rooms[1].position = {0, 0};
  st.rooms[1].sollpos = {100, 60};
  runcutscene(1, "intro", {"wait(10)", "wait(10)", "wait(10)"});
  st.cutmode.jumpover = true;
  tick();
  ASSERT_TRUE(st.cutmode.incutscene && st.cutmode.jumpover) << "still skipping";
  EXPECT_EQ(st.rooms.get(1).position, (eng::point{100, 60}));
}

// A room fading in shows the player's part of it at once, not scrolling there.
struct AtPlayerCase {
  const char* name;
  std::function<void(Engine&)> setup;
  eng::point position;
};

void PrintTo(const AtPlayerCase& c, std::ostream* os) { *os << c.name; }

class FadeInAtPlayer : public RoomFades, public ::testing::WithParamInterface<AtPlayerCase> {};

TEST_P(FadeInAtPlayer, ViewStartsOnTheCameraTarget) {
  const AtPlayerCase& c = GetParam();
  Engine& st = s();
  st.fadestate = eng::kFadeIn;
  st.fadestyle = 1;
  st.fadelevel = 0;
  st.playername = "mira";
  st.roomchars[1].instance = "mira";
  st.roomchars[1].iswhere = "hall";
  st.rooms[1].position = {0, 0};
  st.rooms[1].sollpos = {100, 60};
  // The camera puts the player half a screen right of the view's left edge and half a screen
  // and four cells below its top: (100, 60) for mira at (420, 332).
  st.gamewidth = 640;
  st.gameheight = 480;
  st.walkcell = 8;
  st.rooms[1].width = 1280;
  st.rooms[1].height = 960;
  st.roomchars[1].position = {420, 332};
  c.setup(st);
  tick();
  EXPECT_EQ(st.rooms.get(1).position, c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FadeInAtPlayer,
    ::testing::Values(AtPlayerCase{"fading in with a player", [](Engine&) {}, {100, 60}},
                      AtPlayerCase{"fully shown scrolls",
                                   [](Engine& st) { st.fadestate = eng::kFadeFull; },
                                   {4, 4}},
                      AtPlayerCase{"nobody is the player scrolls",
                                   [](Engine& st) { st.playername = eng::kNobody; },
                                   {4, 4}},
                      AtPlayerCase{"cutscene scrolls",
                                   [](Engine& st) {
                                     st.cutscenes[1].name = "intro";
                                     st.cutscenes[1].skript = {"wait(10)"};
                                     st.cutmode.incutscene = true;
                                     st.cutmode.name_of_scene = "intro";
                                   },
                                   {4, 4}}),
    NameFrom<&AtPlayerCase::name>{});

}  // namespace
}  // namespace ticktest
