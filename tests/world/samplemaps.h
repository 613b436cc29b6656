// Hand-drawn walk maps and checks shared by the planner tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/walkmaps.h"

namespace samplemaps {

// A wall across the straight line: the followers meet above and below it in the same round.
inline const std::vector<std::string> kwallacross = {
    "..........", "..........", "....#.....", "s...#....t",
    "....#.....", "..........", "..........",
};

// The engine's planner gives up here although t can be reached: its entry followers circle
// their obstacle with a positive turn sum. Found by search among random maps.
inline const std::vector<std::string> kgivesup = {
    "....#.......#.", "...##...###...", "#...##.####.#.", ".###.####...#.",
    "#.....#s.#..#.", "....####.#....", ".#....#..#t#..",
};

// The walker was sent to stop on cell and face lookto, with nothing else on its stack.
inline void expectstopat(const eng::WalkerPlan& w, eng::Cell cell, int lookto) {
  EXPECT_EQ(w.walkto, cell);
  EXPECT_EQ(w.steps[1], cell);
  EXPECT_EQ(w.stepcount, 1);
  EXPECT_EQ(w.lookto, lookto);
}

inline void expectsamestack(const eng::WalkerPlan& a, const eng::WalkerPlan& b) {
  ASSERT_EQ(a.stepcount, b.stepcount);
  for (int i = 1; i <= a.stepcount; ++i) EXPECT_EQ(a.steps[i], b.steps[i]) << "entry " << i;
}

}  // namespace samplemaps
