/*
 * Scales a base rate by game speed over 50, with speed capped at 125; e.g. base 22050 at speed 100
 * gives 44100.
 */
#include "state/soundrate.h"

#include <algorithm>

#include "state/numbers.h"

namespace eng {

int32_t soundrate(float base, double speed) {
  return round32(static_cast<long double>(base) / 50.0L * std::min<long double>(speed, 125.0L));
}

}  // namespace eng
