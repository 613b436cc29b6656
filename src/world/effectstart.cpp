/*
 * Builds a lightning bolt's zigzag in long double when a script starts it, then mirrors the whole
 * path into the glow.
 */
#include "world/effectstart.h"

#include <algorithm>

#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/randomdraw.h"

namespace eng {

void makeboltpath(Rlightning& b) {
  // The point count is clamped to the path's capacity, and a negative spread scatters nothing.
  const int32_t n = std::clamp<int32_t>(b.boltpoints, 0, int32_t(b.boltpath.hi()));
  const int32_t spread = std::max(b.boltspread, 0);
  const long double step = 1.0L / (n + 1);
  const long double dx = static_cast<long double>(b.boltend.x) - b.boltstart.x;
  const long double dy = static_cast<long double>(b.boltend.y) - b.boltstart.y;
  const long double half = spread / 2.0L;
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t j = randombelow(100) - 50;
    const long double t = k * step + j / 100.0L * step;
    const int32_t r1 = randombelow(spread);
    const int32_t r2 = randombelow(spread);
    b.boltpath[k] = {float(b.boltstart.x + dx * t + r1 - half),
                     float(b.boltstart.y + dy * t + r2 - half)};
  }
  b.boltglow = b.boltpath;
}

}  // namespace eng
