// The frame loop on the headless driver: which targets each frame builds and presents, the
// parity, skipped cutscenes, the loading screen's fade and the device's failure path.
#include "shell/frameloop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render/rendertargets.h"
#include "shell/windowevents.h"
#include "platform/registry.h"
#include "support/headless.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

class FrameLoop : public HeadlessTest {
 protected:
  plat::RecordingCanvas& canvas() { return *engine->canvas(); }

  // The targets bound during the calls recorded, in order.
  std::vector<int> boundtargets() {
    std::vector<int> out;
    for (const auto& c : canvas().callsOf("begintarget")) out.push_back(c.target);
    return out;
  }
  // The targets the screen surface was drawn from.
  std::vector<int> presentedtargets() {
    std::vector<int> out;
    for (const auto& c : canvas().callsOf("texmap"))
      if (c.surface == plat::NullCanvas::screensurface && c.source.kind == plat::TexSource::Kind::target)
        out.push_back(c.source.index);
    return out;
  }

};

TEST_F(FrameLoop, FrameOneBuildsSlotOneAndPresentsSlotZero) {
  start();
  engine->frame();
  ASSERT_NE(engine->canvas(), nullptr);
  int frame = st().frametarget, overlay = st().overlaytarget;
  ASSERT_GE(frame, 0);
  std::vector<int> bound = boundtargets();
  EXPECT_NE(std::find(bound.begin(), bound.end(), frame + 1), bound.end());
  EXPECT_NE(std::find(bound.begin(), bound.end(), overlay + 1), bound.end());
  EXPECT_EQ(std::find(bound.begin(), bound.end(), frame), bound.end());
  EXPECT_EQ(presentedtargets(), std::vector<int>{frame});  // the loading states: no overlay
  EXPECT_EQ(canvas().callsOf("beginscreen").size(), 1u);
}

TEST_F(FrameLoop, ParityFlipsEveryFrameAndTheSlotsAlternate) {
  start();
  engine->frame();
  int frame = st().frametarget;
  for (int i = 0; i < 4; ++i) {
    int parity = st().frameparity;
    canvas().clearCalls();
    engine->frame();
    EXPECT_EQ(st().frameparity, 1 - parity);
    std::vector<int> bound = boundtargets();
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ(bound.front(), frame + 1 - parity) << "frame " << i;
    EXPECT_EQ(presentedtargets(), std::vector<int>{frame + parity});
  }
}

TEST_F(FrameLoop, SkippedCutsceneDrawsNothingButTicksAndFlips) {
  start();
  engine->frames(4);
  st().cutmode.jumpover = true;
  canvas().clearCalls();
  unsigned long long before = engine->tickstotal();
  int parity = st().frameparity;
  engine->frames(20);
  EXPECT_TRUE(canvas().calls().empty()) << canvas().calls().front().text();
  EXPECT_EQ(engine->tickstotal() - before, 10u);  // 20 frames of 10 ms
  EXPECT_EQ(st().frameparity, parity);            // an even number of flips
  engine->frame();
  EXPECT_EQ(st().frameparity, 1 - parity);
}

TEST_F(FrameLoop, FiftyTicksASimulatedSecondAndTickcountWraps) {
  start();
  engine->frames(3);
  unsigned long long before = engine->tickstotal();
  engine->frames(100);
  EXPECT_EQ(engine->tickstotal() - before, 50u);
  std::vector<int> seen;
  for (int i = 0; i < 60; ++i) {
    engine->ticks(1);
    seen.push_back(st().tickcount);
  }
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 49);
  EXPECT_NE(std::find(seen.begin(), seen.end(), 0), seen.end());
}

TEST_F(FrameLoop, SlidingPictureDrawsOverTheOldFrame) {
  start();
  engine->frame();
  for (auto [slide, cleared] : {std::pair{eng::point{0, 0}, true}, {eng::point{3, 0}, false}}) {
    st().slideoffset = slide;
    canvas().clearCalls();
    engine->frame();
    auto begins = canvas().callsOf("begintarget");
    ASSERT_FALSE(begins.empty());
    EXPECT_EQ(begins.front().target, st().frametarget + st().frameparity);
    EXPECT_EQ(begins.front().flag, cleared) << slide.X;
  }
}

// The passes of one frame by target run, with the room's fx shapes and the effects set.
TEST_F(FrameLoop, FxShapePassesRunOnlyForActiveShapesOfTheirStyle) {
  start();
  engine->frame();
  eng::Rroom& room = st().rooms[st().currentroom];
  room.fxshape[2].active = true;
  room.fxshape[2].style = 1;
  room.fxshape[1].style = 1;  // inactive
  room.fxshape[3].style = 0;  // inactive
  canvas().clearCalls();
  engine->frame();
  int layer2 = st().fxlayertargets[2], mask = st().fxmasktarget;
  ASSERT_GE(layer2, 0);
  ASSERT_GE(mask, 0);
  EXPECT_EQ(st().fxscreentargets[1], -1);  // never needed, never made
  int b = st().frameparity;  // the build slot of the frame just drawn (the parity has flipped)
  std::vector<int> bound = boundtargets();
  std::vector<int> expected{layer2 + b, mask + b, layer2 + b, st().frametarget + b,
                            st().overlaytarget + b};
  EXPECT_EQ(bound, expected);
  EXPECT_EQ(st().fxshapeslot, 2);
  EXPECT_EQ(st().fxshapestyle, 1);
  auto begins = canvas().callsOf("begintarget");
  EXPECT_EQ(begins[1].clearcolour, 0xFFFFFFFFu);  // the mask starts opaque white
  EXPECT_FALSE(begins[2].flag);                   // the mask is applied over the characters
}

TEST_F(FrameLoop, HeatPassesRunBeforeTheUnderwaterPasses) {
  start();
  engine->frame();
  st().effects.heatfill = 5;
  st().effects.underwateron = true;
  canvas().clearCalls();
  engine->frame();
  int slot = st().frameparity;  // the build slot of the frame just drawn (the parity has flipped)
  int e = st().effecttarget, f = st().frametarget + slot;
  ASSERT_GE(e, 0);
  std::vector<int> expected{f,                                 // scene
                            e + slot, e + 2 + slot,            // heat: copies
                            e + slot, e + 2 + slot, f,         // row masks, doubled frame
                            e + slot, e + 2 + slot, e + 4 + slot, e + 6 + slot,  // underwater copies
                            e + slot, e + 2 + slot, e + 4 + slot, e + 6 + slot,  // stripe masks
                            f, st().overlaytarget + slot};
  EXPECT_EQ(boundtargets(), expected);
  EXPECT_EQ(st().effects.heatpass, 2);
  EXPECT_EQ(st().effects.underwaterpass, 4);
}

TEST_F(FrameLoop, MotionBlurRingWrapsAfterFiveSnapshots) {
  start();
  engine->frame();
  st().effects.motionblurslot = 1;
  st().effects.druggedrest = false;
  std::vector<int> snapshots;
  for (int i = 0; i < 6; ++i) {
    st().effects.motionblurdue = true;
    st().effects.druggedist[1] = {i, -i};
    canvas().clearCalls();
    engine->frame();
    EXPECT_FALSE(st().effects.motionblurdue);
    int snap = st().snapshottarget;
    for (int t : boundtargets())
      if (t >= snap && t < snap + 5) snapshots.push_back(t - snap + 1);
  }
  EXPECT_EQ(snapshots, (std::vector<int>{1, 2, 3, 4, 5, 1}));
  EXPECT_EQ(st().effects.motionblurslot, 2);
  EXPECT_EQ(st().effects.motionblurcorners[1][1], (eng::point{5, -5}));
  EXPECT_EQ(st().effects.motionblurcorners[2][1], (eng::point{1, -1}));
}

TEST_F(FrameLoop, MotionBlurSlotOutsideTheRingStartsOverAtOne) {
  start();
  engine->frame();
  st().effects.motionblurslot = 0;  // a fresh record
  st().effects.motionblurdue = true;
  canvas().clearCalls();
  engine->frame();
  std::vector<int> bound = boundtargets();
  EXPECT_NE(std::find(bound.begin(), bound.end(), st().snapshottarget), bound.end());
  EXPECT_EQ(st().effects.motionblurslot, 2);
}

TEST_F(FrameLoop, ErrorWhileDrawingEndsOnlyThatFrame) {
  start();
  engine->frame();
  st().currentroom = 5000;  // no such room: reading it raises the list-index error
  unsigned long long before = engine->tickstotal();
  engine->frames(20);
  EXPECT_EQ(engine->tickstotal() - before, 10u);
  int lines = 0;
  for (const auto& l : engine->console()) lines += l.find("Frame: ") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(canvas().currentSurface(), plat::NullCanvas::nosurface);  // nothing left bound
  st().currentroom = 1;
  canvas().clearCalls();
  engine->frame();
  EXPECT_EQ(canvas().callsOf("beginscreen").size(), 1u);
}

}  // namespace
