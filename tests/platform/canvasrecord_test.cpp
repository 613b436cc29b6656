/*
 * Tests for the two canvas doubles. RecordingCanvas turns each call into one text line that names
 * the surface it went to: targets by their id, the screen as -1, and -2 for target creation
 * outside any pass. The first test checks that a nested target pass hands drawing back to the
 * outer one when it ends. NullCanvas keeps each target's size and refuses sizes it cannot make.
 * Its createTargetRun makes consecutive ids until a budget runs out.
 */
#include "platform/doubles/canvasrecord.h"

#include <gtest/gtest.h>

namespace {

using plat::BlendMode;
using plat::NullCanvas;
using plat::RecordingCanvas;
using plat::TexSource;

TEST(RecordingCanvas, RecordsEachDrawWithTheSurfaceItWentTo) {
  RecordingCanvas c;
  // Target ids count up from 0, and the log shows them as target=0 and target=1.
  int frame = c.createTarget(1024, 1024);
  int overlay = c.createTarget(1024, 1024);
  // The first picture added gets id 0, logged as image=0(roo_hall); its pixel vector holds 4*2 = 8
  // entries.
  int pic = c.images().add("roo_hall", {4, 2, std::vector<uint32_t>(8, 0xFFFFFFFF)});
  c.renderToTarget(frame, 0, true, [&] {
    // rectQuad takes x, y, w, h and gives corners clockwise from the top-left: {10,20,4,2} becomes
    // (10,20)(14,20)(14,22)(10,22).
    c.texMap(TexSource::image(pic), {0, 0, 4, 2}, plat::rectQuad({10, 20, 4, 2}),
             plat::sameColour(0x80FFFFFF), BlendMode::add);
    // A nested target, as the loader's repaint inside a pass does, restores the outer one.
    c.renderToTarget(overlay, 0xFFFFFFFF, true, [&] {
      c.fillRect({0, 0, 5, 5}, plat::sameColour(0xFF000000), BlendMode::eraser);
    });
    // The line after the nested pass is logged with surface=0, so the outer target is current
    // again.
    c.line({0, 0}, {3, 4}, 0xFF000000, 0x77000000, BlendMode::normal, true);
  });
  c.renderToScreen([&] {
    // A target used as a source is logged as fromtarget=0 rather than as an image.
    c.texMap(TexSource::target(frame), {0, 0, 640, 480}, plat::rectQuad({0, 0, 800, 600}),
             plat::sameColour(0xFFFFFFFF), BlendMode::normal);
  });

  std::vector<std::string> lines;
  for (const plat::CanvasCall& call : c.calls()) lines.push_back(call.text());
  const std::vector<std::string> want = {
      "createtarget surface=-2 target=0",
      "createtarget surface=-2 target=1",
      "begintarget surface=0 target=0 clear=00000000",
      "texmap surface=0 image=0(roo_hall) src=0,0,4,2 corners=(10,20)(14,20)(14,22)(10,22) "
      "colours=80ffffff,80ffffff,80ffffff,80ffffff blend=add",
      "begintarget surface=1 target=1 clear=ffffffff",
      "fillquad surface=1 corners=(0,0)(5,0)(5,5)(0,5) "
      "colours=ff000000,ff000000,ff000000,ff000000 blend=eraser",
      "endtarget surface=1",
      "line surface=0 corners=(0,0)(3,4) colours=ff000000,77000000 blend=normal smooth",
      "endtarget surface=0",
      "beginscreen surface=-1",
      "texmap surface=-1 fromtarget=0 src=0,0,640,480 corners=(0,0)(800,0)(800,600)(0,600) "
      "colours=ffffffff,ffffffff,ffffffff,ffffffff blend=normal",
      "endscreen surface=-1",
  };
  EXPECT_EQ(lines, want);
  // Once every pass has ended, no surface is current.
  EXPECT_EQ(c.currentSurface(), NullCanvas::nosurface);
}

TEST(NullCanvas, TargetsKeepTheirSizesAndRefuseImpossibleOnes) {
  NullCanvas c;
  int t = c.createTarget(2048, 1024);
  EXPECT_EQ(c.targetSize(t), (std::array<int, 2>{2048, 1024}));
  // A zero side, or one above maxTextureSize, gives -1 instead of an id.
  EXPECT_EQ(c.createTarget(0, 5), -1);
  EXPECT_EQ(c.createTarget(c.maxTextureSize() + 1, 5), -1);
  // An id never made, or one already freed, reports size {0,0}.
  EXPECT_EQ(c.targetSize(99), (std::array<int, 2>{0, 0}));
  c.freeTarget(t);
  EXPECT_EQ(c.targetSize(t), (std::array<int, 2>{0, 0}));
  EXPECT_TRUE(c.readPixels(t).empty());
}

// An end with no matching begin is still logged, but the current surface stays at nosurface.
TEST(RecordingCanvas, UnbalancedEndDoesNotUnderflow) {
  RecordingCanvas c;
  c.endTarget();
  c.endScreen();
  EXPECT_EQ(c.currentSurface(), NullCanvas::nosurface);
  EXPECT_EQ(c.calls().size(), 2u);
}

}  // namespace

namespace {

TEST(NullCanvas, TargetRunsAreConsecutiveAndMayComeOutShort) {
  struct Case {
    long long budget;
    int count;
    int wantfirst;  // relative to the run made before it
    int wantmade;
  };
  const Case cases[] = {
      {-1, 8, 0, 8},             // all made
      {3 * 512 * 512, 8, 0, 3},  // memory runs out after three
      {0, 2, -1, 0},             // not even the first: -1
  };
  for (const Case& c : cases) {
    NullCanvas canvas;
    int before = canvas.createTarget(1, 1);
    // A budget of -1 is passed unchanged and lets all eight through. The others get one more: with
    // 3*512*512+1, three 512-square targets are made and the fourth is refused.
    canvas.setTargetBudget(c.budget < 0 ? -1 : c.budget + 1);
    int made = -1;
    int first = canvas.createTargetRun(c.count, 512, 512, &made);
    EXPECT_EQ(made, c.wantmade) << c.budget;
    // Only the sign of wantfirst is used: a negative one expects -1, anything else expects the id
    // right after the earlier 1x1 target.
    EXPECT_EQ(first, c.wantfirst < 0 ? -1 : before + 1) << c.budget;
    for (int i = 0; i < made; ++i)
      EXPECT_EQ(canvas.targetSize(first + i), (std::array<int, 2>{512, 512}));
  }
}

}  // namespace
