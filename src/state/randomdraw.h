// The engine's random draws for scripts and effects: from the registry's random source (seeded
// at start-up, fixed in tests), or, with none registered (a unit test of one part alone), from
// the run's own generator, the same sequence for every fresh state.
#pragma once

#include <cstdint>

namespace eng {

// A whole number 0 <= r < n; 0 when n <= 0.
int32_t randombelow(int32_t n);

}  // namespace eng
