// Characters in the tick: the speed of a walk, the turns on the way, the cell
// scripts they step on, the camera after the player, the idle animations and
// talking.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/openal/sound_channels.h"
#include "support/casename.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"
#include "support/walkroom.h"

namespace {

using eng::point;
using testing_support::NameFrom;
using testing_support::WalkRoom;

// ---- Speed
// -------------------------------------------------------------------------------------

struct SpeedCase {
  const char* name;
  int walkspeed;
  bool running;
  bool doppel;
  double tickspercell;
};

class WalkSpeed : public WalkRoom, public ::testing::WithParamInterface<SpeedCase> {};

// Six cells to the right take six times the ticks of one, each cell cellsize /
// speed ticks.
TEST_P(WalkSpeed, CrossingACellTakesTheWalkSpeedInTicks) {
  const SpeedCase& c = GetParam();
  s().characters[1].walkspeed = c.walkspeed;
  s().rooms[1].doppelwalkmap = c.doppel;
  const double size = c.doppel ? 4 : 8;
  eng::Rroomchar& bob = put(1, "bob", {10, 10});
  moveto(1, {10, 10}, size);
  bob.walkto = {16, 10};
  bob.isrunning = c.running;
  int ticks = 0;
  while (!arrived(1) && ticks < 500) {
    tick();
    ++ticks;
  }
  ASSERT_TRUE(arrived(1)) << "still walking after " << ticks << " ticks";
  EXPECT_EQ(bob.position.y, float(10 * size - size / 2)) << "a straight line";
  EXPECT_LE(std::abs(ticks - 6 * c.tickspercell), 2.0) << ticks << " ticks";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkSpeed,
    ::testing::Values(SpeedCase{"walk speed 4", 4, false, false, 4},
                      SpeedCase{"walk speed 10", 10, false, false, 10},
                      SpeedCase{"running divides by the run factor", 10, true, false, 10 / 1.75},
                      SpeedCase{"double walk map cells at twice the speed", 8, false, true, 4},
                      SpeedCase{"walk speed 0 counts as 1", 0, false, false, 1},
                      SpeedCase{"a negative walk speed counts as 1", -5, false, false, 1}),
    NameFrom<&SpeedCase::name>{});

// ---- Carry-over between cells ----------------------------------------------------------------

struct CarryCase {
  const char* name;
  point to;         // from cell (10, 10), six cells along one axis
  bool horizontal;  // the axis walked
};

class WalkCarry : public WalkRoom, public ::testing::WithParamInterface<CarryCase> {};

// At zoom 0.75 the character slides 8 × 0.75 / 4 = 1.5 pixels a tick, which does not divide
// the 8-pixel cell: what a tick slides beyond one cell counts toward the next, so the figure
// moves the same 1.5 pixels every tick, whichever way it walks, and crosses the 48 pixels in 32
// ticks.
TEST_P(WalkCarry, TheSlideBeyondACellGoesOnInTheNext) {
  const CarryCase& c = GetParam();
  eng::Rroomchar& bob = put(1, "bob", {10, 10});
  bob.zoom = 0.75;
  bob.walkto = c.to;
  auto drawn = [&bob] {
    return eng::floatpoint{bob.position.x - bob.walkpixel.x, bob.position.y - bob.walkpixel.y};
  };
  const eng::floatpoint start = drawn();
  tick();  // the first step only starts the slide
  ASSERT_EQ(drawn(), start);
  eng::floatpoint last = start;
  int moving = 0;
  while (!arrived(1) && moving < 100) {
    tick();
    ++moving;
    const eng::floatpoint now = drawn();
    const float along = c.horizontal ? now.x - last.x : now.y - last.y;
    const float across = c.horizontal ? now.y - last.y : now.x - last.x;
    EXPECT_NEAR(std::abs(along), 1.5, 1e-4) << "tick " << moving;
    EXPECT_EQ(across, 0) << "tick " << moving;
    last = now;
  }
  EXPECT_EQ(moving, 32);
  EXPECT_EQ(bob.walkrest, (eng::floatpoint{0, 0})) << "nothing left over on arrival";
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkCarry,
                         ::testing::Values(CarryCase{"right", {16, 10}, true},
                                           CarryCase{"left", {4, 10}, true},
                                           CarryCase{"down", {10, 16}, false},
                                           CarryCase{"up", {10, 4}, false}),
                         NameFrom<&CarryCase::name>{});

// ---- Speech fades ----------------------------------------------------------------------------

// A speech fades in over its font's fade ticks and out over its last ones: a character's by the
// font it speaks in, the narrator's by the default font.
TEST_F(WalkRoom, SpeechAndNarratorFadeInAndOutByTheirFonts) {
  s().fonts[2].fading = 3;
  s().fonts[4].fading = 5;
  s().defaultfont = 4;
  eng::Rroomchar& bob = put(1, "bob", {10, 10});
  bob.speakfont = 2;
  bob.speaktime = 10;
  s().offspeechtime = 12;
  std::vector<int> speech, narrator;
  for (int k = 0; k < 13; ++k) {
    tick();
    speech.push_back(bob.fadetime);
    narrator.push_back(s().offspeechtick);
  }
  EXPECT_EQ(speech, (std::vector<int>{1, 2, 3, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(narrator, (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(bob.speaktime, 0);
  EXPECT_EQ(s().offspeechtime, 0);
}

// A speech shorter than two fades stops fading in once no more than the fade's length is left,
// and fades out from there.
TEST_F(WalkRoom, AShortSpeechTurnsWhenTheFadesLengthIsLeft) {
  s().fonts[2].fading = 3;
  eng::Rroomchar& bob = put(1, "bob", {10, 10});
  bob.speakfont = 2;
  bob.speaktime = 5;
  std::vector<int> got;
  for (int k = 0; k < 3; ++k) {
    tick();
    got.push_back(bob.fadetime);
  }
  EXPECT_EQ(got, (std::vector<int>{1, 1, 0})) << "left 4, 3 and 2 ticks";
}

TEST_F(WalkRoom, SpeechInAFontWithoutFadeIsShownAtOnce) {
  eng::Rroomchar& bob = put(1, "bob", {10, 10});
  bob.speakfont = 2;
  bob.speaktime = 4;
  for (int k = 0; k < 4; ++k) {
    tick();
    EXPECT_EQ(bob.fadetime, 0) << "tick " << k + 1;
  }
}

// ---- Facing
// ------------------------------------------------------------------------------------

struct TurnCase {
  const char* name;
  int facing;
  point step;
  std::vector<int> facings;  // after each tick
};

class Turning : public WalkRoom, public ::testing::WithParamInterface<TurnCase> {};

// The last planner step turns the walker; an instance that cannot move keeps
// that step.
TEST_P(Turning, FollowsTheStepThroughItsIntermediateFacings) {
  const TurnCase& c = GetParam();
  eng::Rroomchar& bob = put(1, "bob", {10, 10}, "hall", c.facing);
  bob.moveable = false;
  bob.nextstep = c.step;
  std::vector<int> got;
  for (size_t k = 0; k < c.facings.size(); ++k) {
    tick();
    got.push_back(bob.startdirection);
  }
  EXPECT_EQ(got, c.facings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Turning,
    ::testing::Values(
        TurnCase{"front stepping 2 1 turns right at once", eng::dirdown, {2, 1}, {3, 3, 3, 3}},
        TurnCase{"front stepping 1 1 stays front", eng::dirdown, {1, 1}, {1, 1, 1, 1}},
        TurnCase{"front stepping -2 1 stays front", eng::dirdown, {-2, 1}, {1, 1, 1, 1}},
        TurnCase{"right stepping -1 1 faces left three ticks, then front",
                 eng::dirright,
                 {-1, 1},
                 {4, 4, 4, 1}},
        TurnCase{"left walking right faces front three ticks, then right",
                 eng::dirleft,
                 {1, 0},
                 {1, 1, 1, 3}},
        TurnCase{"front stepping up faces right three ticks, then back",
                 eng::dirdown,
                 {0, -1},
                 {3, 3, 3, 2}},
        TurnCase{"front stepping -2 -1 faces left", eng::dirdown, {-2, -1}, {4, 4, 4, 4}}),
    NameFrom<&TurnCase::name>{});

// A facing asked for while standing passes the same intermediate facings, then
// counts as done.
TEST_F(WalkRoom, StandingTurnFromLeftToRightGoesThroughTheBack) {
  eng::Rroomchar& bob = put(1, "bob", {10, 10}, "hall", eng::dirleft);
  bob.lookto = eng::dirright;
  std::vector<int> got;
  for (int k = 0; k < 4; ++k) {
    tick();
    got.push_back(bob.startdirection);
  }
  EXPECT_EQ(got, (std::vector<int>{2, 2, 2, 3}));
  EXPECT_EQ(bob.lookto, 999);
}

// ---- Cell scripts
// ------------------------------------------------------------------------------

// Instance 7 walks over a scripted cell of the yard while the hall is shown:
// the cell's lines run once, between the markers that make the walker "self",
// and standing on it adds nothing.
TEST_F(WalkRoom, ScriptedCellRunsOncePerEntryAlsoOutsideTheShownRoom) {
  s().rooms[2].walkmap.sethas_script(12, 10, 1);
  s().rooms[2].walkmap.scriptref(12, 10) = {"setnum(hits;+1)"};
  eng::Rroomchar& bob = put(7, "bob", {10, 10}, "yard");
  bob.walkto = {12, 10};
  std::vector<testing_support::Lines> queued;
  for (int k = 0; k < 60; ++k) {
    tick();
    if (!s().enterexitqueue.empty()) queued.push_back(s().enterexitqueue);
  }
  ASSERT_TRUE(arrived(7));
  EXPECT_EQ(queued, (std::vector<testing_support::Lines>{{"c1(7)", "setnum(hits;+1)", "c2(7)"}}));
  EXPECT_EQ(gameint("hits").wert, 1);
  bob.walkto = {14, 10};
  tick(30);
  bob.walkto = {12, 10};
  tick(30);
  EXPECT_EQ(gameint("hits").wert, 2) << "walking back onto it is a new entry";
}

// ---- Camera
// ------------------------------------------------------------------------------------

struct CameraCase {
  const char* name;
  int roomwidth, roomheight;
  point feet;
  point target;
};

class Camera : public WalkRoom, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(Camera, KeepsThePlayerInTheMiddleWithinTheRoom) {
  const CameraCase& c = GetParam();
  s().rooms[1].width = c.roomwidth;
  s().rooms[1].height = c.roomheight;
  eng::Rroomchar& bob = put(1, "bob", {1, 1});
  bob.position = {float(c.feet.X), float(c.feet.Y)};
  bob.walkto = {c.feet.X / 8 + 1, c.feet.Y / 8 + 1};
  s().playername = "bob";
  tick();
  EXPECT_EQ(s().rooms.get(1).sollpos, c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Camera,
    ::testing::Values(
        // Half a screen left of the feet and half a screen and four cells above
        // them.
        CameraCase{"in the middle of a large room", 1536, 768, {1000, 500}, {680, 228}},
        CameraCase{"near the top left corner", 1536, 768, {100, 100}, {0, 0}},
        CameraCase{"near the bottom right corner", 1536, 768, {1500, 760}, {896, 288}},
        CameraCase{"a room smaller than the screen", 320, 240, {100, 100}, {-320, -240}}),
    NameFrom<&CameraCase::name>{});

TEST_F(WalkRoom, CameraStaysDuringACutscene) {
  put(1, "bob", {100, 60});
  s().playername = "bob";
  s().rooms[1].sollpos = {5, 5};
  runcutscene(1, "intro", {"wait(10)"});
  tick();
  EXPECT_EQ(s().rooms.get(1).sollpos, (point{5, 5}));
}

// ---- Idling and talking
// ------------------------------------------------------------------------

// After 1000 ticks of standing the character idles; the frame stepping ends
// each idle animation, which here the test does itself the tick it starts.
TEST_F(WalkRoom, EveryFifthIdleAnimationIsTheSecondOne) {
  eng::Rroomchar& bob = put(1, "bob", {10, 10}, "hall", eng::dirright);
  bob.hasbored = true;
  // The facing at each idle's start, seen in the tick its "setchar" runs; bob then faces away
  // again before the next one.
  std::vector<int> facingatstart;
  auto idlecount = [&] {
    std::size_t n = 0;
    for (const std::string& t : traced()) n += t.starts_with("setchar");
    return n;
  };
  for (int k = 0; k < 6000 && facingatstart.size() < 6; ++k) {
    const std::size_t before = idlecount();
    tick();
    if (idlecount() > before) {
      facingatstart.push_back(bob.startdirection);
      bob.startdirection = eng::dirright;
    }
  }
  testing_support::Lines idles;
  for (const std::string& t : traced())
    if (t.starts_with("setchar")) idles.push_back(t);
  const std::string second = "setchar(\"bob\" ; -2)", first = "setchar(\"bob\" ; -3)";
  EXPECT_EQ(idles, (testing_support::Lines{first, first, first, first, second, first}));
  EXPECT_EQ(facingatstart, std::vector<int>(6, eng::dirdown)) << "turned to the front first";
}

TEST_F(WalkRoom, NoIdleWhileACutsceneRuns) {
  put(1, "bob", {10, 10});
  runcutscene(1, "intro", {"wait(100)", "wait(100)", "wait(100)"});
  tick(1100);
  EXPECT_EQ(s().roomchars.get(1).aktion, 1);
}

struct TalkCase {
  const char* name;
  bool talkpicture;
  int facing;
  bool walking;
  int aktion;
};

class Talking : public WalkRoom, public ::testing::WithParamInterface<TalkCase> {};

TEST_P(Talking, ShowsTheTalkAnimationOnlyWhenItHasAPicture) {
  const TalkCase& c = GetParam();
  if (c.talkpicture)
    for (int a : {7, 8, 9, 10, 11, 12}) s().characters[1].frame[(a - 1) * 30 + 1].image2 = "talk";
  eng::Rroomchar& bob = put(1, "bob", {10, 10}, "hall", c.facing);
  bob.speaktime = 50;
  if (c.walking) bob.walkto = {30, 10};
  tick(2);
  EXPECT_EQ(bob.aktion, c.aktion);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Talking,
    ::testing::Values(TalkCase{"standing front talks", true, eng::dirdown, false, 7},
                      TalkCase{"standing right talks", true, eng::dirright, false, 9},
                      TalkCase{"walking talks walking", true, eng::dirright, true, 12},
                      TalkCase{"no picture keeps standing", false, eng::dirdown, false, 1},
                      TalkCase{"no picture keeps walking", false, eng::dirright, true, 6}),
    NameFrom<&TalkCase::name>{});

// Facing left, a definition with left-facing animations stands, walks and talks with 33..36;
// one without them shows the right-facing ones (mirrored when drawn). Facing right, both use
// the right-facing ones.
struct LeftCase {
  const char* name;
  bool useleft;
  int facing;
  bool walking, talking;
  int aktion;
};

class LeftFacing : public WalkRoom, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LeftFacing, PicksTheLeftAnimationsOnlyWhenTheDefinitionHasThem) {
  const LeftCase& c = GetParam();
  eng::Rcharacter& hero = s().characters[1];
  hero.useleft = c.useleft;
  for (int a : {7, 8, 9, 10, 11, 12, 33, 34, 35, 36}) hero.frame[(a - 1) * 30 + 1].image1 = "pic";
  eng::Rroomchar& bob = put(1, "bob", {20, 10}, "hall", c.facing);
  if (c.walking) bob.walkto = {c.facing == eng::dirleft ? 2 : 38, 10};
  if (c.talking) bob.speaktime = 50;
  tick(2);
  ASSERT_EQ(bob.startdirection, c.facing);
  EXPECT_EQ(bob.aktion, c.aktion);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftFacing,
    ::testing::Values(
        LeftCase{"left stands with useleft", true, eng::dirleft, false, false, 33},
        LeftCase{"left walks with useleft", true, eng::dirleft, true, false, 34},
        LeftCase{"left talks standing with useleft", true, eng::dirleft, false, true, 35},
        LeftCase{"left talks walking with useleft", true, eng::dirleft, true, true, 36},
        LeftCase{"left stands mirrored", false, eng::dirleft, false, false, 3},
        LeftCase{"left walks mirrored", false, eng::dirleft, true, false, 6},
        LeftCase{"left talks standing mirrored", false, eng::dirleft, false, true, 9},
        LeftCase{"left talks walking mirrored", false, eng::dirleft, true, true, 12},
        LeftCase{"right stands with useleft", true, eng::dirright, false, false, 3},
        LeftCase{"right walks with useleft", true, eng::dirright, true, false, 6},
        LeftCase{"right talks walking with useleft", true, eng::dirright, true, true, 12}),
    NameFrom<&LeftCase::name>{});

// Riding: the character moves with every move of the object it is linked to.
TEST_F(WalkRoom, LinkedCharacterRidesOnItsObject) {
  s().rooms[1].objekt[1].instance = "cart";
  s().rooms[1].objekt[1].position = {100, 200};
  eng::Rroomchar& bob = put(1, "bob", {10, 10});
  eng::docommand("linkchar(bob;cart)");
  const eng::floatpoint before = bob.position;
  s().rooms[1].objekt[1].position = {130.4f, 190};
  tick();
  EXPECT_EQ(bob.position.x, before.x + 30);
  EXPECT_EQ(bob.position.y, before.y - 10);
  EXPECT_EQ(bob.aktion, 1) << "a rider stands";
}

// ---- A character in no known room
// ----------------------------------------------------------

// An instance whose room no room has measures with the cell size the instance
// before it left (the yard's double map gives 2-pixel cells walked twice as
// fast), and nothing about it looks up a room.
struct NoRoomCase {
  const char* name;
  const char* roombefore;
  float pixelafter;
};

class CharacterInNoRoom : public WalkRoom, public ::testing::WithParamInterface<NoRoomCase> {};

TEST_P(CharacterInNoRoom, KeepsTheCellSizeOfTheInstanceBefore) {
  const NoRoomCase& c = GetParam();
  s().walkcelldouble = 2;
  s().rooms[2].doppelwalkmap = true;
  put(1, "ann", {10, 10}, c.roombefore);
  eng::Rroomchar& bob = put(2, "bob", {20, 20}, "attic");
  bob.walkpixel = {10, 0};
  bob.lastpos = {1, 1};
  tick();
  EXPECT_FLOAT_EQ(bob.walkpixel.x, c.pixelafter);
  EXPECT_EQ(consolelines("Tick step"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterInNoRoom,
                         ::testing::Values(NoRoomCase{"after one in the hall", "hall", 8},
                                           NoRoomCase{"after one on a double map", "yard", 9}),
                         NameFrom<&NoRoomCase::name>{});

// ---- Walk sound
// --------------------------------------------------------------------------------

// The walk sound loops from the walk's first tick and stops in the tick the
// walker stands; a second walk starts it from the beginning again.
class WalkSound : public WalkRoom {
 protected:
  void SetUp() override {
    WalkRoom::SetUp();
    plat::services().sound = &sound;
    testing_support::ToneShape shape;
    shape.seconds = 0.1;
    ASSERT_TRUE(testing_support::writeTone(dir / "steps.wav", shape));
    steps = sound.createStream(dir / "steps.wav");
  }
  testing_support::TempDir dir;
  plat::SoundChannels sound{nullptr};
  uint32_t steps = 0;
};

TEST_F(WalkSound, LoopsWhileTheCharacterWalks) {
  eng::Rroomchar& bob = put(1, "bob", {10, 10});
  bob.walksound_on = true;
  bob.walksound = steps;
  tick(3);
  EXPECT_FALSE(sound.playing(steps)) << "standing still";
  bob.walkto = {13, 10};
  tick();
  ASSERT_TRUE(sound.playing(steps));
  EXPECT_TRUE(sound.state(steps)->looping);
  int ticks = 1;
  while (!arrived(1) && ticks < 100) {
    EXPECT_TRUE(sound.playing(steps)) << "tick " << ticks;
    tick();
    ++ticks;
  }
  ASSERT_TRUE(arrived(1));
  EXPECT_FALSE(sound.playing(steps)) << "stopped when he stands";
  EXPECT_FALSE(bob.iswalking);
  bob.walkto = {10, 10};
  tick();
  EXPECT_TRUE(sound.playing(steps));
  EXPECT_EQ(sound.state(steps)->plays, 2);
}

// ---- Character images
// --------------------------------------------------------------------------

// The images of the characters in the shown room are registered; a character
// that left is marked, and once a room was loaded while it was elsewhere its
// entry goes and, when no instance of its definition is registered any more,
// its frames forget their pictures. A definition kept in memory stays.
struct ImageCase {
  const char* name;
  bool memres;
  bool otherinstancehere;  // a second instance of the definition stays shown
  testing_support::Lines namesafter, flagsafter;
  bool framesforgotten;
};

class CharacterImages : public WalkRoom, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(CharacterImages, FollowTheCharacterOutOfTheShownRoom) {
  const ImageCase& c = GetParam();
  eng::Engine& st = s();
  st.characters[1].memres = c.memres;
  eng::Rroomchar& bob = put(1, "bob", {10, 10});
  if (c.otherinstancehere) put(2, "ann", {40, 10});
  tick();
  ASSERT_EQ(st.loadedcharflags.at(0), "0") << "registered while shown";
  bob.iswhere = "yard";
  tick();
  EXPECT_EQ(st.loadedcharflags.at(0), c.memres ? "0" : "1");
  // What loading another room does to the marked entries.
  for (std::string& flag : st.loadedcharflags)
    if (flag == "1") flag = "2";
  eng::Rframe& frame = st.characters[1].frame[1];
  frame.image1num = 5;
  tick();
  EXPECT_EQ(st.loadedcharnames, c.namesafter);
  EXPECT_EQ(st.loadedcharflags, c.flagsafter);
  EXPECT_EQ(st.loadedcharinfo.size(), c.namesafter.size());
  EXPECT_EQ(frame.image1num, c.framesforgotten ? -99 : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterImages,
    ::testing::Values(ImageCase{"freed after a room change", false, false, {}, {}, true},
                      ImageCase{"kept in memory", true, false, {"bob"}, {"0"}, false},
                      ImageCase{
                          "another instance still shown", false, true, {"ann"}, {"0"}, false}),
    NameFrom<&ImageCase::name>{});

}  // namespace
