/*
 * Draws a number below n from the registered random source, or else from a splitmix64 sequence
 * whose state advances in the script-run state.
 */
#include "world/worldrandom.h"

#include <algorithm>

#include "platform/random.h"
#include "platform/registry.h"
#include "state/mainvars.h"

namespace eng {

int32_t worldrandom(int32_t n) {
  if (n <= 0) return 0;
  if (plat::RandomSource* random = plat::services().random)
    return std::clamp(random->below(n), 0, n - 1);
  uint64_t z = (state().scriptrun.randomstate += 0x9E3779B97F4A7C15ULL);  // splitmix64
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return int32_t((z ^ (z >> 31)) % uint64_t(n));
}

}  // namespace eng
