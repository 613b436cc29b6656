#include "world/effectstart.h"

#include <algorithm>

#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/randomdraw.h"

namespace eng {

void makeboltpath(Rlightning& b) {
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

uint8_t layheatrows(bool fade) {
  Engine& s = state();
  auto& rows = s.effects.heatrows;
  // One row for each line of the game's height, as the tick keeps it.
  rows.resize(size_t(std::max(s.gameheight, 0)) + 1);
  const long long last = (long long)rows.size() - 1;
  if (fade) {
    for (long long r = 0; r <= last; ++r) rows[size_t(r)] = 0;
    return 0;
  }
  uint8_t before = 0;
  long long r = 0;
  while (r <= last) {
    uint8_t v = uint8_t(randombelow(3));
    if ((before == 0 && v == 2) || (before == 2 && v == 0)) v = 1;
    const long long end = std::min<long long>(r + 1 + randombelow(10), last + 1);
    for (; r < end; ++r) rows[size_t(r)] = v;
    before = v;
  }
  return rows[size_t(last)];
}

}  // namespace eng
