// The timer event on the headless driver: the ticks it runs per simulated second, the tick count
// wrapping, and a skipped cutscene that draws nothing while the ticks and the parity go on.
#include "shell/frameloop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/headless.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

class FrameLoop : public HeadlessTest {};

TEST_F(FrameLoop, SkippedCutsceneDrawsNothingButTicksAndFlips) {
  start();
  engine->frames(4);
  st().cutmode.jumpover = true;
  engine->canvas()->clearCalls();
  unsigned long long before = engine->tickstotal();
  int parity = st().frameparity;
  engine->frames(20);
  EXPECT_TRUE(engine->canvas()->calls().empty()) << engine->canvas()->calls().front().text();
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

}  // namespace
