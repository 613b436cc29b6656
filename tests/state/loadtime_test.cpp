/*
 * Checks the values the loader fills in when it prepares a room character, object, item, room
 * object or room. The fixture defines character 1 with a walk sound and four foot-point offsets.
 * It builds room-character instances from that definition through eng::sourcechar and
 * eng::loadroomcharvalues, and each test reads back the fields those calls set. Every test starts
 * from eng::resetstate, so a definition written in one test does not reach the next.
 */
#include "state/loadtime.h"

#include <gtest/gtest.h>

#include "state/errors.h"
#include "state/mainvars.h"
#include "state/sourcedef.h"

namespace {

class LoadTimeValues : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    eng::Rcharacter& def = eng::state().characters[1];
    def.name = "hero";
    def.walksound_name = "steps";
    // middle[a] is {10a, 100a}, so each direction's shift is easy to recognise: direction 3 moves
    // (50, 60) to (80, 360).
    for (int a = 1; a <= 4; ++a) def.middle[a] = {10 * a, 100 * a};
  }
  // Every instance starts at (50, 60), so any change of position comes from the definition's
  // offset for the start direction.
  eng::Rroomchar instance(uint8_t direction, int32_t sourcenum = 1) {
    eng::Rroomchar rc;
    rc.sourcenum = sourcenum;
    rc.position = {50.0f, 60.0f};
    rc.startdirection = direction;
    eng::loadroomcharvalues(rc, eng::sourcechar(rc));
    return rc;
  }
};

TEST_F(LoadTimeValues, StartDirectionSetsAnimationAndFootPoint) {
  struct Case {
    uint8_t direction;
    int32_t aktion;
    eng::floatpoint position;
  };
  const Case cases[] = {
      {1, 1, {60.0f, 160.0f}},
      {2, 2, {70.0f, 260.0f}},
      {3, 3, {80.0f, 360.0f}},
      // Facing left stands as the mirrored right-facing animation, but is shifted by middle[4].
      {4, 3, {90.0f, 460.0f}},
  };
  for (const auto& c : cases) {
    eng::Rroomchar rc = instance(c.direction);
    EXPECT_EQ(rc.aktion, c.aktion) << int(c.direction);
    EXPECT_EQ(rc.position, c.position) << int(c.direction);
  }
}

TEST_F(LoadTimeValues, InstanceIsReadyToStand) {
  eng::Rroomchar rc = instance(1);
  EXPECT_EQ(rc.walksound_name, "steps");
  EXPECT_EQ(rc.zoom, 1.0);
  EXPECT_EQ(rc.lookto, 999);
  EXPECT_EQ(rc.lastwalkto, (eng::point{-1, -1}));
  EXPECT_EQ(rc.usefont, -1);
  EXPECT_EQ(rc.inventory_pos[5], 1);
  EXPECT_EQ(rc.anipos[36], 1);
  EXPECT_EQ(rc.lightsoll[3], 255);
  EXPECT_TRUE(rc.doscriptline);
  EXPECT_FALSE(rc.hasbored);
}

// Frames are stored 30 to an animation, so 13 * 30 + 1 is frame 1 of animation 14, and only an
// image there makes hasbored true.
TEST_F(LoadTimeValues, IdleAnimationNeedsAnImageInItsFirstFrame) {
  auto& frames = eng::state().characters[1].frame;
  frames[13 * 30 + 2].image1 = "idle";  // animation 14, frame 2: not enough
  EXPECT_FALSE(instance(1).hasbored);
  frames[13 * 30 + 1].image2 = "idle";  // animation 14, frame 1
  EXPECT_TRUE(instance(1).hasbored);
}

TEST_F(LoadTimeValues, UnknownDefinitionGivesNoOffsetAndNoWalkSound) {
  eng::Rroomchar rc = instance(2, -1);
  EXPECT_EQ(rc.position, (eng::floatpoint{50.0f, 60.0f}));
  EXPECT_EQ(rc.walksound_name, "");
  EXPECT_EQ(rc.aktion, 2);
}

// Direction 0 would index the offset table before its first entry, and the loader raises
// ListIndexError instead.
TEST_F(LoadTimeValues, DirectionZeroIsRefusedNotReadBeforeTheTable) {
  eng::Rroomchar rc;
  rc.sourcenum = 1;
  rc.startdirection = 0;
  EXPECT_THROW(eng::loadroomcharvalues(rc, eng::sourcechar(rc)), eng::ListIndexError);
}

// A state's count is its last written frame, script lines included: frame 4 holds only a script
// line, yet it gives state 1 four frames.
TEST_F(LoadTimeValues, AnimationCountsCoverOnlyWrittenStates) {
  eng::Robj& o = eng::state().objects[1];
  o.frame[1].image1 = "a";
  o.frame[4].skriptzeile = "playsound(x)";
  o.frame[30 + 7].image2 = "b";  // state 2, frame 7
  eng::loadobjectvalues(o);
  EXPECT_EQ(o.ani_count[1], 4);
  EXPECT_EQ(o.ani_count[2], 7);
  EXPECT_EQ(o.ani_count[3], 0);
  // Reading an unwritten frame inside a counted state gives image1num -99.
  EXPECT_EQ(o.frame.get(2).image1num, -99);
  EXPECT_FALSE(o.frame.allocated(61));  // state 3 was never written and stays so

  eng::RItem& it = eng::state().items[1];
  it.frame[50 + 2 * 3] = "takeit";  // state 2, frame 3: its script line
  eng::loaditemvalues(it);
  EXPECT_EQ(it.ani_count[1], 0);
  EXPECT_EQ(it.ani_count[2], 3);
  EXPECT_EQ(it.zustand, 1);
  EXPECT_EQ(it.ani_pos[10], 1);
}

// Halves round to the even neighbour, so 10.5 becomes 10 and 11.5 becomes 12. A room's target
// position is simply its position, and its object count is reset to 0.
TEST_F(LoadTimeValues, RoomObjectRestsAtItsRoundedPosition) {
  eng::Rroomobj ro;
  ro.position = {10.5f, 11.5f};
  eng::loadroomobjvalues(ro);
  EXPECT_EQ(ro.sollpos, (eng::point{10, 12}));  // halves go to the even neighbour
  EXPECT_EQ(ro.inst_zustand, -1);
  EXPECT_EQ(ro.zustand_speicher[10], 255);
  EXPECT_EQ(ro.lightist[1], 255);

  eng::Rroom r;
  r.position = {30, 40};
  r.maxobj = 5;
  eng::loadroomvalues(r);
  EXPECT_EQ(r.sollpos, r.position);
  EXPECT_EQ(r.maxobj, 0);
  EXPECT_EQ(r.lightist[2], 255);
}

}  // namespace
