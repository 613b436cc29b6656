#include "platform/random.h"

namespace plat {

// The distributions of <random> differ between standard libraries; plain arithmetic on the
// generator's output keeps a seed's sequence the same everywhere.
int32_t SeededRandom::below(int32_t n) {
  if (n <= 0) return 0;
  return int32_t((gen_() >> 11) % uint64_t(n));
}

double SeededRandom::unit() { return double(gen_() >> 11) * 0x1.0p-53; }

}  // namespace plat
