// The frame on the headless driver: which targets each frame builds and presents, the slots
// alternating with the parity, the fx-shape and effect passes, the effect textures the loader asks
// for, and an error while drawing.
#include "render/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "render/renderscene.h"
#include "render/rendertargets.h"
#include "support/headless.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

class Frame : public HeadlessTest {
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
      if (c.surface == plat::NullCanvas::screensurface &&
          c.source.kind == plat::TexSource::Kind::target)
        out.push_back(c.source.index);
    return out;
  }
};

TEST_F(Frame, FrameOneBuildsSlotOneAndPresentsSlotZero) {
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

TEST_F(Frame, ParityFlipsEveryFrameAndTheSlotsAlternate) {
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

TEST_F(Frame, SlidingPictureDrawsOverTheOldFrame) {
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

// A room change in a blend style asks for a snapshot: the next frame first draws the last
// finished frame over opaque black into the fade target, once.
TEST_F(Frame, ABlendSnapshotCopiesTheFinishedFrameIntoTheFadeTargetOnce) {
  start();
  engine->frame();
  st().runtime.fadesnapshotdue = true;
  const int parity = st().frameparity;
  canvas().clearCalls();
  engine->frame();
  EXPECT_FALSE(st().runtime.fadesnapshotdue);
  const int fade = st().fadetarget;
  ASSERT_GE(fade, 0);
  std::vector<plat::CanvasCall> drawn;
  for (const plat::CanvasCall& c : canvas().calls())
    if (c.surface == fade && (c.op == "fillquad" || c.op == "texmap")) drawn.push_back(c);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].op, "fillquad");
  EXPECT_EQ(drawn[0].colours[0], 0xFF000000u);
  EXPECT_EQ(drawn[1].op, "texmap");
  EXPECT_EQ(drawn[1].source.kind, plat::TexSource::Kind::target);
  EXPECT_EQ(drawn[1].source.index, st().frametarget + parity) << "the frame shown last";
  std::vector<int> bound = boundtargets();
  ASSERT_FALSE(bound.empty());
  EXPECT_EQ(bound.front(), fade) << "before the scene draws the transition from it";
  canvas().clearCalls();
  engine->frame();
  bound = boundtargets();
  EXPECT_EQ(std::find(bound.begin(), bound.end(), fade), bound.end());
}

// The passes of one frame by target run, with the room's fx shapes and the effects set.
TEST_F(Frame, FxShapePassesRunOnlyForActiveShapesOfTheirStyle) {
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

TEST_F(Frame, HeatPassesRunBeforeTheUnderwaterPasses) {
  start();
  engine->frame();
  st().effects.heatfill = 5;
  st().effects.underwateron = true;
  canvas().clearCalls();
  engine->frame();
  int slot = st().frameparity;  // the build slot of the frame just drawn (the parity has flipped)
  int e = st().effecttarget, f = st().frametarget + slot;
  ASSERT_GE(e, 0);
  std::vector<int> expected{f,  // scene
                            e + slot,
                            f,  // heat: its copy, the shimmer
                            e + slot,
                            e + 2 + slot,
                            e + 4 + slot,
                            e + 6 + slot,  // underwater copies
                            e + slot,
                            e + 2 + slot,
                            e + 4 + slot,
                            e + 6 + slot,  // stripe masks
                            f,
                            st().overlaytarget + slot};
  EXPECT_EQ(boundtargets(), expected);
  EXPECT_EQ(st().effects.underwaterpass, 4);
}

// Floor reflections of every shape before any wall mirror, whatever the shapes' numbers.
TEST_F(Frame, EveryFloorShapeBeforeEveryMirrorShape) {
  start();
  engine->frame();
  eng::Rroom& room = st().rooms[st().currentroom];
  for (int k = 1; k <= 3; ++k) {
    room.fxshape[k].active = true;
    room.fxshape[k].style = k == 2 ? 0 : 1;
  }
  canvas().clearCalls();
  engine->frame();
  const int b = st().frameparity;
  const int mask = st().fxmasktarget + b, floor2 = st().fxscreentargets[2] + b,
            mirror1 = st().fxlayertargets[1] + b, mirror3 = st().fxlayertargets[3] + b;
  std::vector<int> bound = boundtargets();
  ASSERT_GE(bound.size(), 9u);
  EXPECT_EQ(
      std::vector<int>(bound.begin(), bound.begin() + 9),
      (std::vector<int>{floor2, mask, floor2, mirror1, mask, mirror1, mirror3, mask, mirror3}));
}

// The ghost of warp speed is the frame shown last; the shimmer, the wave and the motion-blur
// snapshot copy the frame being built. Read from the texture each copy samples.
TEST_F(Frame, EachEffectCopyReadsItsFrameSlot) {
  start();
  engine->frame();
  struct Case {
    const char* what;
    void (*on)(eng::Reffects&);
    bool built;  // the copy reads the build slot, else the finished one
  } cases[] = {{"warp speed", [](eng::Reffects& fx) { fx.warpspeedon = true; }, false},
               {"heat",
                [](eng::Reffects& fx) {
                  fx.heatfill = 3;
                  fx.heatrows.assign(100, 1);
                },
                true},
               {"underwater", [](eng::Reffects& fx) { fx.underwateron = true; }, true},
               {"motion blur", [](eng::Reffects& fx) { fx.motionblurdue = true; }, true}};
  st().fadestate = eng::kFadeFull;  // the shimmer copies only what it shows
  for (const Case& c : cases) {
    eng::Reffects& fx = st().effects;
    fx.warpspeedon = fx.underwateron = fx.motionblurdue = false;
    fx.heatfill = 0;
    c.on(fx);
    const int parity = st().frameparity;
    canvas().clearCalls();
    engine->frame();
    const int frame = st().frametarget, want = frame + (c.built ? 1 - parity : parity);
    int copies = 0;
    for (const plat::CanvasCall& call : canvas().calls()) {
      auto inrun = [&](int first, int count) {
        return first >= 0 && call.surface >= first && call.surface < first + count;
      };
      const bool copytarget = inrun(st().effecttarget, 8) || inrun(st().snapshottarget, 5);
      if (call.op != "texmap" || !copytarget || call.source.index < frame ||
          call.source.index > frame + 1)
        continue;
      ++copies;
      EXPECT_EQ(call.source.index, want) << c.what << " " << call.text();
    }
    EXPECT_GT(copies, 0) << c.what;
  }
}

// While the wobble rests no corners are kept with a snapshot: the ring keeps what it had.
TEST_F(Frame, RestingWobbleKeepsNoSnapshotCorners) {
  start();
  engine->frame();
  eng::Reffects& fx = st().effects;
  fx.motionblurslot = 2;
  fx.druggedrest = true;
  fx.druggedist[3] = {4, 4};
  fx.motionblurcorners[2][3] = {-8, -8};
  fx.motionblurdue = true;
  engine->frame();
  EXPECT_EQ(fx.motionblurcorners[2][3], (eng::point{-8, -8}));
  EXPECT_EQ(fx.motionblurslot, 3);
}

// A game taller than 1080 rows shimmers down to its last row: the band table has a row for each.
TEST_F(Frame, HeatShimmerCoversATallGame) {
  testing_support::TestGame tall;
  tall.width = 640;
  tall.height = 1200;
  start(tall);
  ASSERT_TRUE(engine->rununtil([&] { return st().gamestate == "ingame"; }, 2000));
  eng::Reffects& fx = st().effects;
  EXPECT_EQ(fx.heatrows.size(), 1201u);
  fx.heatrows.assign(1201, 1);
  fx.heatrows[1199] = 2;
  fx.heatfill = 4;
  st().fadestate = eng::kFadeFull;
  canvas().clearCalls();
  engine->frames(3);
  for (const auto& l : engine->console()) EXPECT_EQ(l.find("Frame: "), std::string::npos) << l;
  // The shimmer draws band 1 down to the last row but one, and band 2 on the last row.
  const int e = st().effecttarget, f = st().frametarget;
  std::vector<std::pair<float, float>> drawn;  // top and bottom of each shimmer draw
  for (const auto& c : canvas().callsOf("texmap"))
    if (c.source.index >= e && c.source.index < e + 2 && c.surface >= f && c.surface < f + 2)
      drawn.emplace_back(c.corners[0].y, c.corners[2].y);
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], (std::pair<float, float>{0, 1199}));
  EXPECT_EQ(drawn[1], (std::pair<float, float>{1199, 1200}));
}

TEST_F(Frame, MotionBlurRingWrapsAfterFiveSnapshots) {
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

TEST_F(Frame, MotionBlurSlotOutsideTheRingStartsOverAtOne) {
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

TEST_F(Frame, ErrorWhileDrawingEndsOnlyThatFrame) {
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

// The glyph cells of the system-font quads among calls [from, to), in order.
std::vector<std::pair<float, float>> glyphs(const std::vector<plat::CanvasCall>& calls, size_t from,
                                            size_t to) {
  std::vector<std::pair<float, float>> out;
  for (size_t i = from; i < to; ++i)
    if (calls[i].op == "texmap" && calls[i].imagekey == "systemfont")
      out.emplace_back(calls[i].srcrect.x, calls[i].srcrect.y);
  return out;
}

TEST_F(Frame, EffectTexturesAreDrawnOnceInTheRepaintThatShowsTheirStep) {
  start();
  ASSERT_TRUE(engine->rununtil([&] { return st().gamestate == "loading"; }, 200));
  EXPECT_EQ(st().noisetarget, -1);  // made when the loader asks for the textures
  canvas().clearCalls();
  engine->frame();  // its tick runs the loader, which repaints between its steps
  ASSERT_NE(st().gamestate, "isloading");
  EXPECT_FALSE(st().runtime.effecttexturesdue);

  // Every target of the three runs written whole, once, before the scene pass of that frame.
  std::vector<plat::CanvasCall> calls = canvas().calls();
  auto texture = [&](int t) {
    return (t >= st().noisetarget && t < st().noisetarget + 8) ||
           (t >= st().colornoisetarget && t < st().colornoisetarget + 8) ||
           t == st().scanlinetarget;
  };
  std::vector<int> written, expected;
  size_t first = calls.size();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].op != "writetarget") continue;
    first = std::min(first, i);
    written.push_back(calls[i].target);
    EXPECT_TRUE(texture(calls[i].target)) << calls[i].text();
  }
  for (int k = 0; k < 8; ++k) expected.push_back(st().noisetarget + k);
  for (int k = 0; k < 8; ++k) expected.push_back(st().colornoisetarget + k);
  expected.push_back(st().scanlinetarget);
  ASSERT_GE(st().noisetarget, 0);
  EXPECT_EQ(written, expected);

  // The scene pass of that same frame shows the loader's step.
  auto scene = std::find_if(calls.begin() + std::ptrdiff_t(first), calls.end(), [&](const auto& c) {
    return c.op == "begintarget" &&
           (c.target == st().frametarget || c.target == st().frametarget + 1);
  });
  ASSERT_NE(scene, calls.end());
  auto sceneend =
      std::find_if(scene, calls.end(), [](const auto& c) { return c.op == "endtarget"; });
  auto shown = glyphs(calls, size_t(scene - calls.begin()), size_t(sceneend - calls.begin()));
  std::string after = st().gamestate;
  st().gamestate = "isloading";
  st().loadingtext = "Creating specialeffect textures...";
  canvas().clearCalls();
  eng::renderscene();
  EXPECT_EQ(shown, glyphs(canvas().calls(), 0, canvas().calls().size()));
  ASSERT_FALSE(shown.empty());
  st().gamestate = after;

  // Asked for once, drawn once.
  canvas().clearCalls();
  engine->frames(5);
  EXPECT_TRUE(canvas().callsOf("writetarget").empty());
  for (int t : boundtargets()) EXPECT_FALSE(texture(t)) << t;
}

}  // namespace
