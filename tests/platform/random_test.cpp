/*
 * Checks that plat::SeededRandom is reproducible and in range: two generators given the same seed
 * give identical interleaved draws, below(6) covers all of 0 to 5, unit stays in [0, 1), and a
 * bound of zero or below gives 0.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SeededRandom, ASeedGivesTheSameSequenceWithinRange) {
  plat::SeededRandom a(42), b(7);
  // b is built with 7 and then reseeded to 42, so seed() must fully reset its state.
  b.seed(42);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int32_t x = a.below(6);
    EXPECT_EQ(x, b.below(6));
    EXPECT_TRUE(x >= 0 && x < 6);
    seen.insert(x);
    double u = a.unit();
    EXPECT_EQ(u, b.unit());
    EXPECT_TRUE(u >= 0.0 && u < 1.0);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(a.below(0), 0);
  EXPECT_EQ(a.below(-5), 0);
}

}  // namespace
