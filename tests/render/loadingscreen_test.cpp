// The loading screen on the headless driver: the picture's fade in and out per drawn frame, the
// two game-state changes it makes, and the status text.
#include "render/renderscene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "state/statenames.h"
#include "support/headless.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

class LoadingScreen : public HeadlessTest {
 protected:
  bool in(const char* state) { return st().gamestate == state; }
  // Frames until the game state is `state`.
  int framesuntil(const char* state) {
    int n = 0;
    while (!in(state) && n < 1000) {
      engine->frame();
      ++n;
    }
    return n;
  }
  int drawn(const std::string& key) {
    int n = 0;
    for (const auto& c : engine->canvas()->callsOf("texmap")) n += c.imagekey == key;
    return n;
  }
};

TEST_F(LoadingScreen, FadeTakesTwentyFiveFramesEachWay) {
  start();
  framesuntil(eng::kPreloading);
  EXPECT_EQ(st().loadingfade, 0);
  EXPECT_EQ(framesuntil(eng::kLoading), 25);
  EXPECT_EQ(st().loadingfade, 250);
  framesuntil(eng::kLoadingdone);
  EXPECT_EQ(framesuntil(eng::kIngame), 25);
  EXPECT_EQ(st().loadingfade, 0);
}

TEST_F(LoadingScreen, WithoutPictureLoadingDoesNotWait) {
  start();
  engine->frame();
  EXPECT_TRUE(st().loadingshown);
  EXPECT_EQ(st().loadingimage.id, -1);
  EXPECT_LE(framesuntil(eng::kPreloading), 2);  // the first tick
}

TEST_F(LoadingScreen, PictureIsShownCentredBeforeLoadingGoesOn) {
  TestGame game;
  game.loose.push_back({"loading.png", testpng(41, 9)});
  start(game);
  engine->frame();
  EXPECT_TRUE(st().loadingshown);
  auto calls = engine->canvas()->callsOf("texmap");
  auto pic = std::find_if(calls.begin(), calls.end(),
                          [](const auto& c) { return c.imagekey == "sys_loading"; });
  ASSERT_NE(pic, calls.end());
  // (320 - 41 div 2, 240 - 9 div 2) to (320 + 41 div 2, 240 + 9 div 2).
  EXPECT_FLOAT_EQ(pic->corners[0].x, 300);
  EXPECT_FLOAT_EQ(pic->corners[0].y, 236);
  EXPECT_FLOAT_EQ(pic->corners[2].x, 340);
  EXPECT_FLOAT_EQ(pic->corners[2].y, 244);
  EXPECT_EQ(pic->colours[0], 0x00FFFFFFu);  // faded out: alpha 0
  framesuntil(eng::kPreloading);
  engine->frames(10);
  engine->canvas()->clearCalls();
  engine->frame();
  calls = engine->canvas()->callsOf("texmap");
  pic = std::find_if(calls.begin(), calls.end(),
                     [](const auto& c) { return c.imagekey == "sys_loading"; });
  ASSERT_NE(pic, calls.end());
  EXPECT_EQ(pic->colours[0] >> 24, uint32_t(st().loadingfade));
}

TEST_F(LoadingScreen, StatusTextOnlyOnceThePictureIsIn) {
  start();
  framesuntil(eng::kPreloading);
  st().loadingtext = "Loading...";
  engine->canvas()->clearCalls();
  engine->frame();
  EXPECT_EQ(drawn("systemfont"), 0);
  for (const char* state : {eng::kLoading, eng::kIsloading, eng::kLoadingdone}) {
    st().gamestate = state;
    st().loadingfade = 100;
    engine->canvas()->clearCalls();
    eng::renderscene();
    EXPECT_EQ(drawn("systemfont"), 10) << state;  // one quad per character
  }
  // Centred by its width (10 glyphs of 6), 20 pixels above the bottom.
  auto first = engine->canvas()->callsOf("texmap").front();
  EXPECT_FLOAT_EQ(first.corners[0].x, 320 - 30);
  EXPECT_FLOAT_EQ(first.corners[0].y, 480 - 20 + 1);
}

}  // namespace
