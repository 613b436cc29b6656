// Frame animations through the tick: the frame-stepping rule on room objects, their state
// queues and frame scripts, items' scripts against the inventory shown, characters' follow-ups
// and the cursor.
#include "world/animation.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "state/loadtime.h"
#include "support/casename.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

using testing_support::NameFrom;

// Counts exact matches of `line` among the traced script lines, so a script that ran twice shows
// as 2 rather than passing a check that only asks whether it ran.
int count(const Lines& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

// A room "hall" with the object "lamp" (definition 1) in state 1: `speed` ticks a frame,
// `frames` frames, frame f's script "setnum(lampframe;f)".
class ObjectAnimation : public TickTest {
 protected:
  // Gives the tick fixture's engine two rooms, so that a test can put the lamp in "attic" (room 2)
  // and see what happens to an object outside "hall". Object definition 1 is named here and filled
  // by lamp() per test.
  void SetUp() override {
    TickTest::SetUp();
    eng::Engine& st = s();
    st.roomcount = 2;
    st.rooms[1].name = "hall";
    st.rooms[2].name = "attic";
    st.objects[1].name = "lamp";
  }

  // Fills state 1 of definition 1 and places one instance of it in the given room. For lamp(2, 3)
  // that is speed 2, three frames, and scripts setnum(lampframe;1) to setnum(lampframe;3) in
  // frames 1 to 3.
  eng::Rroomobj& lamp(int32_t speed, int32_t frames, int32_t room = 1) {
    eng::Robj& def = s().objects[1];
    // Speed and frame count are stored as bytes, so any value above 255 would wrap; the tests use
    // 0 to 4.
    def.animspeed[1] = uint8_t(speed);
    def.ani_count[1] = uint8_t(frames);
    for (int32_t f = 1; f <= frames; ++f)
      def.frame[f].skriptzeile = "setnum(lampframe;" + std::to_string(f) + ")";
    // A state with no frames still gets a script in frame 1, which is the script the frameless
    // test counts.
    if (frames == 0) def.frame[1].skriptzeile = "setnum(lampframe;1)";
    eng::Rroom& r = s().rooms[room];
    // maxobj = 1 makes objekt[1] the room's only object.
    r.maxobj = 1;
    eng::Rroomobj& o = r.objekt[1];
    o.instance = "lamp";
    o.source = "lamp";
    o.sourcenum = 1;
    // zustand is set after this call, so whatever loadroomobjvalues leaves in it is overwritten
    // with state 1.
    eng::loadroomobjvalues(o);
    o.zustand = 1;
    return o;
  }

  // The frame shown before the first tick and after each of n ticks.
  std::vector<int> framesshown(const eng::Rroomobj& o, int n) {
    // Reads ani_pos of state 1 through a reference to the live object, so each entry is the frame
    // after that tick; n ticks give n + 1 entries.
    std::vector<int> got{o.ani_pos.get(1)};
    for (int i = 0; i < n; ++i) {
      tick();
      got.push_back(o.ani_pos.get(1));
    }
    return got;
  }
};

// A tick-by-tick expectation for one speed and frame count; shown holds one more entry than the
// number of ticks run.
struct FrameCase {
  const char* name;
  int32_t speed;
  int32_t frames;
  std::vector<int> shown;  // before the first tick, then after each tick
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameStepping : public ObjectAnimation, public ::testing::WithParamInterface<FrameCase> {};

// Runs shown.size() - 1 ticks. For "speed 3 of 4 frames", 14 readings mean 13 ticks: frame 1 holds
// for three readings, each later frame for three ticks, and frame 4 loops back to 1.
TEST_P(FrameStepping, ShowsEachFrameForSpeedTicksAndLoops) {
  const FrameCase& c = GetParam();
  const eng::Rroomobj& o = lamp(c.speed, c.frames);
  EXPECT_EQ(framesshown(o, int(c.shown.size()) - 1), c.shown);
}

// Speed 0 behaves like speed 1 in these cases, changing the frame on every tick; a one-frame state
// never leaves frame 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameStepping,
    ::testing::Values(
        FrameCase{"speed 3 of 4 frames", 3, 4, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1}},
        FrameCase{"speed 1", 1, 3, {1, 2, 3, 1, 2, 3, 1}},
        FrameCase{"speed 0 moves every tick", 0, 2, {1, 2, 1, 2}},
        FrameCase{"one frame stays", 2, 1, {1, 1, 1, 1, 1}}),
    NameFrom<&FrameCase::name>{});

// Speed 2 and three frames: seven ticks cover four frame arrivals, and the expected list has each
// arrival once, so a script that ran on every tick its frame is shown would fail the comparison.
TEST_F(ObjectAnimation, EachFrameRunsItsScriptOnceWhenItComesUp) {
  lamp(2, 3);
  tick(7);
  // Frame 1's line was due from the start; frames 2, 3 and 1 again came up at ticks 2, 4, 6.
  EXPECT_EQ(traced(), (Lines{"setnum(lampframe;1)", "setnum(lampframe;2)", "setnum(lampframe;3)",
                             "setnum(lampframe;1)"}));
}

// With no frames, ani_pos stays at 1 after nine ticks while frame 1's script still runs on a
// rhythm of three ticks.
TEST_F(ObjectAnimation, AStateWithoutFramesRestartsEverySpeedTicksWithFrameOnesScript) {
  const eng::Rroomobj& o = lamp(3, 0);
  tick(9);
  EXPECT_EQ(o.ani_pos.get(1), 1);
  // Once at the first tick (due from the load), then at ticks 3, 6 and 9.
  EXPECT_EQ(count(traced(), "setnum(lampframe;1)"), 4);
}

// The lamp is in "attic" at speed 1, so it would move on every tick if it animated; after two
// ticks neither its frame nor the trace has changed.
TEST_F(ObjectAnimation, ObjectsOfOtherRoomsStandStill) {
  const eng::Rroomobj& o = lamp(1, 3, 2);
  tick(2);
  EXPECT_EQ(o.ani_pos.get(1), 1);
  EXPECT_TRUE(traced().empty());
}

// Room 2 is the sub room but not shown on the first tick, so no script runs. Once it is shown and
// fading in, the next tick runs the script of frame 3, the frame reached after two ticks at speed
// 1, not that of the frame that came up first.
TEST_F(ObjectAnimation, ASubRoomRunsItsObjectsScriptsOnlyWhileShown) {
  eng::Rroomobj& o = lamp(1, 3, 2);
  s().subroomindex = 2;
  tick(1);
  EXPECT_TRUE(traced().empty());
  EXPECT_TRUE(o.doscriptline);  // kept for when the room is shown
  s().subroomshown = true;
  s().subroomfadein = true;  // shown and staying
  tick(1);
  EXPECT_EQ(traced(), (Lines{"setnum(lampframe;3)"}));
}

// The overlay rooms' objects animate whenever their room is one of the game's overlays; their
// frame scripts run only while the player sees the room and can use it.
struct OverlayCase {
  const char* name;
  void (*setup)(eng::Engine&);  // makes room 2 the overlay in its situation
  bool scripts;                 // whether the frame's script runs
};

// Gives gtest the case name when it prints a parameter, instead of a dump of the struct's bytes.
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class OverlayRoomFrames : public ObjectAnimation,
                          public ::testing::WithParamInterface<OverlayCase> {};

// The tick's frame step alone: the built-in menu holds the whole tick before it, but a frame
// script run earlier in the step may open it.
TEST_P(OverlayRoomFrames, StepTheirFramesAndRunScriptsOnlyWhileUsable) {
  // Calls frameanimations directly instead of tick(), so nothing else in the tick decides the
  // outcome; one step moves the speed-1 lamp from frame 1 to frame 2.
  const OverlayCase& c = GetParam();
  eng::Rroomobj& o = lamp(1, 3, 2);
  c.setup(s());
  eng::frameanimations(eng::docommand);
  EXPECT_EQ(o.ani_pos.get(1), 2) << "frames step whether or not the scripts run";
  if (c.scripts) {
    EXPECT_EQ(traced(), (Lines{"setnum(lampframe;2)"}));
    EXPECT_FALSE(o.doscriptline);
  } else {
    EXPECT_TRUE(traced().empty());
    EXPECT_TRUE(o.doscriptline) << "kept for when the room is usable";
  }
}

// Makes room 2 the enabled taskbar room; the cases below add one condition each to it.
void taskbar(eng::Engine& e) {
  e.taskbarroomindex = 2;
  e.taskbarenabled = true;
}
// Makes room 2 the any-room overlay. The name is set too, since the case that clears it expects no
// scripts.
void anyroom(eng::Engine& e) {
  e.anyroomindex = 2;
  e.anyroomname = "attic";
}
// A cutscene alone still lets the taskbar's scripts run (see "taskbar in a cutscene showing the
// mouse"); these cases need the hidden mouse as well to stop them.
void hidingcutscene(eng::Engine& e) {
  e.cutmode.incutscene = true;
  e.cuthidemouse = true;
}

// The any room differs from the taskbar under the built-in menu: its scripts still run there,
// while the taskbar's do not. The verb coin runs them only while coinroomshown is set.
INSTANTIATE_TEST_SUITE_P(Cases, OverlayRoomFrames,
                         ::testing::Values(OverlayCase{"taskbar", taskbar, true},
                                           OverlayCase{"taskbar disabled",
                                                       [](eng::Engine& e) {
                                                         taskbar(e);
                                                         e.taskbarenabled = false;
                                                       },
                                                       false},
                                           OverlayCase{"taskbar in a text scene",
                                                       [](eng::Engine& e) {
                                                         taskbar(e);
                                                         e.textmode.intextscene = true;
                                                       },
                                                       false},
                                           OverlayCase{"taskbar under the built-in menu",
                                                       [](eng::Engine& e) {
                                                         taskbar(e);
                                                         e.menuopen = true;
                                                       },
                                                       false},
                                           OverlayCase{"taskbar under the menu room",
                                                       [](eng::Engine& e) {
                                                         taskbar(e);
                                                         e.menuroomopen = true;
                                                       },
                                                       false},
                                           OverlayCase{"taskbar in a cutscene hiding the mouse",
                                                       [](eng::Engine& e) {
                                                         taskbar(e);
                                                         hidingcutscene(e);
                                                       },
                                                       false},
                                           OverlayCase{"taskbar in a cutscene showing the mouse",
                                                       [](eng::Engine& e) {
                                                         taskbar(e);
                                                         e.cutmode.incutscene = true;
                                                       },
                                                       true},
                                           OverlayCase{"any room", anyroom, true},
                                           OverlayCase{"any room under the built-in menu",
                                                       [](eng::Engine& e) {
                                                         anyroom(e);
                                                         e.menuopen = true;
                                                       },
                                                       true},
                                           OverlayCase{"any room without a name",
                                                       [](eng::Engine& e) {
                                                         anyroom(e);
                                                         e.anyroomname.clear();
                                                       },
                                                       false},
                                           OverlayCase{"any room in a text scene",
                                                       [](eng::Engine& e) {
                                                         anyroom(e);
                                                         e.textmode.intextscene = true;
                                                       },
                                                       false},
                                           OverlayCase{"any room under the menu room",
                                                       [](eng::Engine& e) {
                                                         anyroom(e);
                                                         e.menuroomopen = true;
                                                       },
                                                       false},
                                           OverlayCase{"any room in a cutscene hiding the mouse",
                                                       [](eng::Engine& e) {
                                                         anyroom(e);
                                                         hidingcutscene(e);
                                                       },
                                                       false},
                                           OverlayCase{"verb coin shown",
                                                       [](eng::Engine& e) {
                                                         e.coinroomindex = 2;
                                                         e.coinroomshown = true;
                                                       },
                                                       true},
                                           OverlayCase{"verb coin hidden",
                                                       [](eng::Engine& e) { e.coinroomindex = 2; },
                                                       false}),
                         NameFrom<&OverlayCase::name>{});

// A particle steps the frames of its own state with the speed and frame count of that state of
// its object, looping with no follow-up.
TEST_F(ObjectAnimation, ParticlesStepTheirStatesFramesAndLoop) {
  // States 1 and 2 of object 1 get different speeds and frame counts, so the result shows which
  // state's values the particle used: state 2, speed 2, three frames.
  eng::Robj& leaf = s().objects[1];
  leaf.animspeed[1] = 1;
  leaf.ani_count[1] = 5;
  leaf.animspeed[2] = 2;
  leaf.ani_count[2] = 3;
  eng::Rparticle& p = s().particles[7];
  p.pactive = true;
  p.pobject = 1;
  p.pstate = 2;
  // Every state starts on frame 1 with a wait of 1. The expected sequence has state 2 still on
  // frame 1 after the first step, then each frame for two steps, wrapping from 3 to 1 with no
  // follow-up state.
  p.pframe.fill(1);
  p.pframewait.fill(1);
  // A copy of the active particle with pactive cleared; its state-2 frame and wait must stay at 1
  // through the same eight steps.
  eng::Rparticle& gone = s().particles[8];
  gone = p;
  gone.pactive = false;
  std::vector<int> shown;
  for (int k = 0; k < 8; ++k) {
    eng::frameanimations(eng::docommand);
    shown.push_back(p.pframe.get(2));
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 3, 3, 1, 1, 2})) << "each frame for two ticks";
  EXPECT_EQ(p.pframe.get(1), 1) << "another state's frames stand still";
  EXPECT_EQ(gone.pframe.get(2), 1) << "an inactive particle stands still";
  EXPECT_EQ(gone.pframewait.get(2), 1);
}

struct QueueCase {
  const char* name;
  uint8_t first;       // the queue's first place when state 1 ends
  int32_t state;       // the state after the end
  uint8_t firstafter;  // the queue's first place after the end
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class StateQueue : public ObjectAnimation, public ::testing::WithParamInterface<QueueCase> {};

// State 1 has two frames at speed 1, so the second tick ends it with the queue holding c.first,
// then 4. ani_pos[3] starts at 2 so that a switch to state 3 shows that state rewound to frame 1.
TEST_P(StateQueue, TheQueuesFirstPlaceDecidesTheNextState) {
  const QueueCase& c = GetParam();
  eng::Rroomobj& o = lamp(1, 2);
  o.zustand_speicher[1] = c.first;
  o.zustand_speicher[2] = 4;
  o.ani_pos[3] = 2;
  tick(2);  // frame 2, then the end of state 1
  EXPECT_EQ(o.zustand, c.state);
  EXPECT_EQ(o.zustand_speicher.get(1), c.firstafter);
  EXPECT_EQ(o.ani_pos.get(1), 1);
  // When state 3 takes over, the queue has moved up one place and its last place, 10, is expected
  // to hold 255.
  if (c.state == 3) {
    EXPECT_EQ(o.ani_pos.get(3), 1);
    EXPECT_EQ(o.zustand_speicher.get(10), 255);
  }
}

// 3 takes over and drops its place, so 4 comes first; 0 hides the object (state 0) and also drops
// its place; 255 and 11 leave the queue as it was and state 1 looping.
INSTANTIATE_TEST_SUITE_P(Cases, StateQueue,
                         ::testing::Values(QueueCase{"0 hides the object", 0, 0, 4},
                                           QueueCase{"255 keeps the state looping", 255, 1, 255},
                                           QueueCase{"a state takes over from frame 1", 3, 3, 4},
                                           QueueCase{"11 is no state", 11, 1, 11}),
                         NameFrom<&QueueCase::name>{});

// Item "key" (state 1: frame 1 and 2, speed 1) in inventory 2 of the player "mira".
class ItemAnimation : public TickTest {
 protected:
  // Item frames come in pairs: the odd slots hold the picture name and the even slots the script,
  // so frame 1 is key1 with setnum(keyframe;1) and frame 2 is key2 with setnum(keyframe;2).
  // Inventory 2 holds "Key" while the item is named "key", and the tests below count on that entry
  // matching the item.
  void SetUp() override {
    TickTest::SetUp();
    eng::Engine& st = s();
    st.rooms[1].name = "hall";
    st.roomcount = 1;
    st.itemcount = 1;
    eng::RItem& key = st.items[1];
    key.name = "key";
    key.animspeed[1] = 1;
    key.frame[1] = "key1";
    key.frame[2] = "setnum(keyframe;1)";
    key.frame[3] = "key2";
    key.frame[4] = "setnum(keyframe;2)";
    eng::loaditemvalues(key);
    st.roomchars[1].instance = "mira";
    st.roomchars[1].inventory[2] = {"Key"};
    st.playername = "mira";
  }
};

// The key lies in inventory 2 while inventory 1 is shown, so three ticks trace nothing. After
// showinv(2) the trace is cleared, so only the next tick's lines count.
TEST_F(ItemAnimation, ScriptsOfAClosedInventoryNeverRun) {
  s().currentinventory = 1;
  tick(3);
  EXPECT_TRUE(traced().empty());
  // Opening it runs none of the lines that came due while it was closed.
  eng::docommand("showinv(2)");
  s().scriptrun.trace.clear();
  tick(1);
  EXPECT_EQ(traced(), (Lines{"setnum(keyframe;1)"}));
}

// With playername set to kNobody, the shown inventory is inventorylists[3], not a character's
// inventory; the two ticks trace frame 2's script first, then frame 1's as the speed-1 state
// loops.
TEST_F(ItemAnimation, TheGlobalInventoryIsShownWhileNobodyIsThePlayer) {
  s().playername = eng::kNobody;
  s().currentinventory = 3;
  s().inventorylists[3] = {"key"};
  tick(2);
  // The line due from the load is that of the frame shown when it runs.
  EXPECT_EQ(traced(), (Lines{"setnum(keyframe;2)", "setnum(keyframe;1)"}));
}

// State 3 has one frame. After two ticks state 1 has ended and state 3 has taken over: the queue
// has moved up so 5 is first, and place 10 is expected to be 0, unlike the room object's queue,
// where 255 is expected.
TEST_F(ItemAnimation, AQueuedStateTakesOverAtTheEnd) {
  eng::RItem& key = s().items[1];
  key.ani_count[3] = 1;
  key.zustand_speicher[1] = 3;
  key.zustand_speicher[2] = 5;
  tick(2);
  EXPECT_EQ(key.zustand, 3);
  EXPECT_EQ(key.zustand_speicher.get(1), 5);
  EXPECT_EQ(key.zustand_speicher.get(10), 0);
}

// The character step of the tick chooses animations as the characters walk and idle; these
// tests step the frames alone, so that the choice cannot hide what the stepping did.
class CharacterFrames : public TickTest {
 protected:
  // All 36 animations get speed 1 and three frames, except 13, which gets two. Frames are stored
  // 30 per animation, so animation 13's frame 2 is frame[12 * 30 + 2], index 362, which holds the
  // script. doscriptline is cleared after loadroomcharvalues so that no script due from the load
  // appears in the traces.
  void SetUp() override {
    TickTest::SetUp();
    eng::Engine& st = s();
    st.rooms[1].name = "hall";
    st.roomcount = 1;
    eng::Rcharacter& def = st.characters[1];
    def.name = "mira";
    for (int32_t a = 1; a <= 36; ++a) {
      def.animspeed[a] = 1;
      def.ani_count[a] = 3;
    }
    def.ani_count[13] = 2;
    def.frame[(13 - 1) * 30 + 2].skriptzeile = "setnum(yawn;1)";
    eng::Rroomchar& c = st.roomchars[1];
    c.instance = "mira";
    c.source = "mira";
    c.sourcenum = 1;
    c.iswhere = "hall";
    c.startdirection = eng::dirdown;
    eng::loadroomcharvalues(c, def);
    c.doscriptline = false;
  }
  // Runs frameanimations alone, n times, leaving out the character step that picks animations.
  void step(int n) {
    for (int i = 0; i < n; ++i) eng::frameanimations(eng::docommand);
  }
  eng::Rroomchar& mira() { return s().roomchars[1]; }
};

// Animation 13 interrupted animation 4. The first step shows frame 2 of 13 and runs its script.
// The next step passes 13's last frame, so 4 resumes with its own anipos of 3, aktionbackup is
// cleared and 13 is rewound to frame 1.
TEST_F(CharacterFrames, AnIdleAnimationGivesWayToTheOneItInterruptedWithItsCounters) {
  eng::Rroomchar& c = mira();
  c.aktion = 13;
  c.aktionbackup = 4;
  c.anipos[4] = 3;
  c.anistep[4] = 1;
  step(1);
  EXPECT_EQ(c.anipos.get(13), 2);
  EXPECT_EQ(traced(), (Lines{"setnum(yawn;1)"}));
  step(1);
  EXPECT_EQ(c.aktion, 4);
  EXPECT_EQ(c.aktionbackup, 0);
  EXPECT_EQ(c.anipos.get(4), 3);
  EXPECT_EQ(c.anipos.get(13), 1);
}

// Animation 13 ends on this step with 20 and 21 queued. The queue wins over aktionbackup 4: 20
// starts at frame 1 although its anipos was 3, 21 moves up, place 10 is 0, and the backup is left
// in place.
TEST_F(CharacterFrames, TheQueueComesBeforeTheInterruptedAnimation) {
  eng::Rroomchar& c = mira();
  c.aktion = 13;
  c.anipos[13] = 2;
  c.aktionbackup = 4;
  c.zustandspeicher[1] = 20;
  c.zustandspeicher[2] = 21;
  c.anipos[20] = 3;
  step(1);
  EXPECT_EQ(c.aktion, 20);
  EXPECT_EQ(c.anipos.get(20), 1);
  EXPECT_EQ(c.zustandspeicher.get(1), 21);
  EXPECT_EQ(c.zustandspeicher.get(10), 0);
  EXPECT_EQ(c.aktionbackup, 4);
}

// The step reaches frame 2 of animation 13, whose script would run in "hall"; with Mira in
// "garden" it is neither run nor left due.
TEST_F(CharacterFrames, ACharacterElsewhereDropsItsDueScript) {
  eng::Rroomchar& c = mira();
  c.iswhere = "garden";
  c.aktion = 13;
  step(1);
  EXPECT_TRUE(traced().empty());
  EXPECT_FALSE(c.doscriptline);
}

// Three frames at speed 1: two steps take animation 1 to frame 3 and its mirror animation 2 along
// with it.
TEST_F(CharacterFrames, TheMirrorViewsAnimationKeepsInStep) {
  eng::Rroomchar& c = mira();
  c.aktion = 1;  // standing, facing down: the mirror shows it from behind (animation 2)
  step(2);
  EXPECT_EQ(c.anipos.get(1), 3);
  EXPECT_EQ(c.anipos.get(2), 3);
  step(1);  // both wrap to frame 1
  EXPECT_EQ(c.anipos.get(2), 1);
}

// Speed 4 over run factor 2 gives speed 2, so two steps move animation 4 from frame 1 to frame 2
// exactly once.
TEST_F(CharacterFrames, ARunnerStepsAtTheSpeedOverTheRunFactor) {
  eng::Rcharacter& def = s().characters[1];
  def.animspeed[4] = 4;
  eng::Rroomchar& c = mira();
  c.aktion = 4;
  c.isrunning = true;
  s().runfactor = 2.0;  // speed 2
  step(2);
  EXPECT_EQ(c.anipos.get(4), 2);
}

struct CursorCase {
  const char* name;
  int32_t command;  // the current command's cursor
  bool incutscene;
  int32_t pos3, pos10;  // frames of cursors 3 and 10 after one tick
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class CursorAnimation : public TickTest, public ::testing::WithParamInterface<CursorCase> {};

// All ten cursors get five frames at speed 1. Cursor 3 steps only while it is the command's
// cursor; cursor 10 steps on every tick outside a cutscene, twice when it is also the command's
// cursor, and in a cutscene neither steps.
TEST_P(CursorAnimation, StepsTheCommandsCursorAndCursorTen) {
  const CursorCase& c = GetParam();
  eng::Rmouse& m = s().mouserec;
  for (int32_t k = 1; k <= 10; ++k) {
    m.animspeed[k] = 1;
    m.ani_count[k] = 5;
    m.ani_step[k] = 1;
    m.ani_pos[k] = 1;
  }
  m.currentbefehl = c.command;
  s().cutmode.incutscene = c.incutscene;
  s().paused = true;  // the cursor animates in a pause
  tick(1);
  EXPECT_EQ(m.ani_pos.get(3), c.pos3);
  EXPECT_EQ(m.ani_pos.get(10), c.pos10);
}

// With one tick from frame 1, "cursor 10 steps twice" gives 3 for cursor 10, while cursor 3, not
// being the command's cursor, stays on 1.
INSTANTIATE_TEST_SUITE_P(Cases, CursorAnimation,
                         ::testing::Values(CursorCase{"another command's cursor", 3, false, 2, 2},
                                           CursorCase{"cursor 10 steps twice", 10, false, 1, 3},
                                           CursorCase{"none in a cutscene", 3, true, 1, 1}),
                         NameFrom<&CursorCase::name>{});

}  // namespace
}  // namespace ticktest
