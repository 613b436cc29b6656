// Random numbers for the world's tick: the run's random source, or a fixed sequence kept in
// the state while none is registered.
#pragma once

#include <cstdint>

namespace eng {

// A whole number 0 <= r < n; 0 when n <= 0.
int32_t worldrandom(int32_t n);

}  // namespace eng
