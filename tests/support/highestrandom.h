// A random source that always gives the highest value it may, for tests of what a random draw
// is counted from.
#pragma once

#include "platform/random.h"

namespace testing_support {

struct HighestRandom : plat::RandomSource {
  void seed(uint64_t) override {}
  int32_t below(int32_t n) override { return n > 0 ? n - 1 : 0; }
  double unit() override { return 0.999; }
};

}  // namespace testing_support
