// Sounds follow the game clock: at 50 ticks a second a file plays at its own rate, faster and
// higher when the timer runs faster, but never beyond 2.5 times (125 ticks a second).
#pragma once

#include <cstdint>

namespace eng {

// Round(base / 50 x min(speed, 125)), Round half to even; 0 for a result that is not finite.
int32_t soundrate(float base, double speed);

}  // namespace eng
