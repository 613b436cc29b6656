#include "state/soundrate.h"

#include <algorithm>
#include <cmath>

namespace eng {

int32_t soundrate(float base, double speed) {
  // Extended precision as the rest of the engine's rounding, so halves are seen as halves.
  long double x = static_cast<long double>(base) / 50.0L * std::min<long double>(speed, 125.0L);
  if (!std::isfinite(x) || std::fabs(x) > 2147483647.0L) return 0;
  // The default rounding mode rounds halves to even.
  return static_cast<int32_t>(std::nearbyintl(x));
}

}  // namespace eng
