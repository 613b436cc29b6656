// The device's start on the headless driver: system font, loading picture, hole mask, render
// targets, and the failure path when the device or its font cannot start.
#include "shell/graphicsdevice.h"

#include <gtest/gtest.h>

#include "render/rendertargets.h"
#include "platform/registry.h"
#include "support/headless.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

// Tests that need several game shapes build a HeadlessEngine per case in its own TempDir instead
// of calling start, so each case starts its device afresh.
class Device : public HeadlessTest {};

TEST_F(Device, FirstFrameLoadsFontPicturesAndFrameTargets) {
  start();
  // The device starts inside the first frame, not in start, so no canvas is registered before that
  // frame.
  EXPECT_EQ(plat::services().canvas, nullptr);
  engine->frame();
  ASSERT_NE(engine->canvas(), nullptr);
  EXPECT_EQ(st().systemfontindex, 0);
  EXPECT_EQ(st().systemfontheight, 8 + 1 + 2);  // the sample's lowest glyph bottom, plus 2
  EXPECT_EQ(st().holeimage.name, "sys_hole");
  EXPECT_EQ(st().holeimage.width, 512);
  EXPECT_EQ(st().devicedescription, "recording canvas");
  EXPECT_EQ(st().frameparity, 1);  // created at 0, flipped by the frame
  EXPECT_FALSE(st().devicefaultshown);
}

TEST_F(Device, LoadingPictureIsTheLastOfBmpGifJpgPng) {
  struct Case {
    std::vector<std::string> files;
    int width;  // of the picture taken; 0 for none
  } cases[] = {
      {{}, 0},
      {{"loading.gif"}, 20},
      {{"loading.gif", "loading.png"}, 40},
      {{"loading.bmp", "loading.jpg"}, 30},
      {{"loading.png", "loading.jpg", "loading.bmp", "loading.gif"}, 40},
  };
  for (const Case& c : cases) {
    TestGame game;
    // The content is PNG whatever the name says; each name gets its own width.
    for (const std::string& f : c.files) {
      // Widths mark which name was taken: bmp 10, gif 20, jpg 30, png 40. The later name in that
      // order wins, so bmp with jpg gives 30 and all four give 40.
      int w = f == "loading.bmp" ? 10 : f == "loading.gif" ? 20 : f == "loading.jpg" ? 30 : 40;
      game.loose.push_back({f, testpng(w, 8)});
    }
    TempDir d;
    HeadlessEngine e(writetestgame(d, game));
    e.frame();
    // The trace names the last file listed, which is not always the one taken: the four-file case
    // ends with gif but expects png's 40.
    SCOPED_TRACE(c.files.empty() ? "none" : c.files.back());
    // With no loading file the image id stays -1, while loadingshown still reads true.
    if (c.width == 0) {
      EXPECT_EQ(e.st().loadingimage.id, -1);
      EXPECT_TRUE(e.st().loadingshown);
    } else {
      EXPECT_EQ(e.st().loadingimage.name, "sys_loading");
      EXPECT_GE(e.st().loadingimage.id, 0);
      EXPECT_EQ(e.st().loadingimage.width, c.width);
    }
  }
}

TEST_F(Device, TargetsHoldTheWholeGameWhateverItsShape) {
  struct Case {
    int w, h;
  } cases[] = {{640, 480}, {1024, 768}, {1025, 600}, {800, 1200}, {320, 2000}};
  for (const Case& c : cases) {
    TempDir d;
    TestGame game;
    game.width = c.w;
    game.height = c.h;
    HeadlessEngine e(writetestgame(d, game));
    e.frame();
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    for (eng::targetrun run :
         {eng::targetrun::frame, eng::targetrun::overlay, eng::targetrun::effect,
          eng::targetrun::snapshot, eng::targetrun::fade}) {
      // Each run's targets sit at consecutive indices, starting from the first index that
      // needtargets returns.
      int first = eng::needtargets(run);
      ASSERT_GE(first, 0);
      for (int k = 0; k < eng::targetrunlength(run); ++k) {
        auto size = plat::services().canvas->targetSize(first + k);
        EXPECT_GE(size[0], c.w);
        EXPECT_GE(size[1], c.h);
      }
    }
    // The blur3 target only has to be an eighth of the game on each side, rounded up. A game 1025
    // wide needs at least 129, since 128 times 8 is 1024.
    int blur3 = eng::needtargets(eng::targetrun::blur3);
    EXPECT_GE(plat::services().canvas->targetSize(blur3)[0] * 8, c.w);
    EXPECT_GE(plat::services().canvas->targetSize(blur3)[1] * 8, c.h);
  }
}

TEST_F(Device, EffectTargetsAreMadeOnlyWhenFirstNeeded) {
  start();
  engine->frame();
  auto made = engine->canvas()->callsOf("createtarget");
  EXPECT_EQ(made.size(), 4u);  // frame and overlay pairs
  EXPECT_EQ(st().effecttarget, -1);
  EXPECT_EQ(st().noisetarget, -1);
  int effect = eng::needtargets(eng::targetrun::effect);
  // The effect run starts at index 4, right after the frame and overlay pairs.
  EXPECT_EQ(effect, 4);
  EXPECT_EQ(eng::needtargets(eng::targetrun::effect), effect);  // once
  // Twelve creates in all: the first four plus eight effect targets. The repeated call adds none.
  EXPECT_EQ(engine->canvas()->callsOf("createtarget").size(), 12u);
  EXPECT_EQ(plat::services().canvas->targetSize(eng::needtargets(eng::targetrun::noise))[0], 512);
}

TEST_F(Device, ShortRunIsGivenUpRatherThanOverlapTheNextRun) {
  start();
  engine->frame();
  auto [w, h] = eng::targetrunsize(eng::targetrun::effect);
  // Room for three of the eight effect targets on top of what is there.
  long long used = 4LL * w * h;
  engine->canvas()->setTargetBudget(used + 3LL * w * h);
  // With room for only three, the run of eight cannot be made whole. needtargets gives -1 and
  // frees the three it made rather than keep a short run.
  EXPECT_EQ(eng::needtargets(eng::targetrun::effect), -1);
  EXPECT_EQ(engine->canvas()->callsOf("freetarget").size(), 3u);
  // The frame goes on without the effect.
  st().effects.warpspeedon = true;
  engine->frames(2);
  EXPECT_EQ(st().effecttarget, -1);
}

TEST_F(Device, DeviceThatCannotStartIsReportedOnceAndClosesTheGame) {
  start();
  engine->window.canvasmaker = [](std::string& error) -> std::unique_ptr<plat::Canvas> {
    error = "no OpenGL renderer";
    return nullptr;
  };
  // Five frames yet one box: the fault is shown once and the game closes. The timer is off before
  // any tick runs.
  engine->frames(5);
  ASSERT_EQ(engine->boxes.boxes.size(), 1u);
  EXPECT_EQ(engine->boxes.boxes[0].text,
            "Could not initialize Render Device. 0.0 no OpenGL renderer");
  EXPECT_TRUE(st().devicefaultshown);
  EXPECT_TRUE(st().forceclose);
  EXPECT_TRUE(engine->closed());
  EXPECT_FALSE(engine->timer.enabled());
  EXPECT_EQ(engine->tickstotal(), 0u);
}

TEST_F(Device, MissingFontDescriptionFailsTheDevice) {
  TestGame game;
  game.systemfont = false;
  start(game);
  engine->frames(3);
  EXPECT_EQ(st().systemfontindex, -1);
  ASSERT_EQ(engine->boxes.boxes.size(), 1u);
  // Here the message ends with the device description, where the failed canvas above gave its own
  // error text.
  EXPECT_EQ(engine->boxes.boxes[0].text,
            "Could not initialize Render Device. 0.0 recording canvas");
  EXPECT_TRUE(engine->closed());
}

TEST_F(Device, TimerResetEmptiesTheAccumulator) {
  start();
  // Frames run, within the limit of 10, until the timer holds a partial tick, so the reset has
  // something to empty.
  ASSERT_TRUE(engine->rununtil([&] { return engine->timer.accumulator() > 0.0; }, 10));
  eng::timerreset();
  EXPECT_EQ(engine->timer.accumulator(), 0.0);
}

}  // namespace
