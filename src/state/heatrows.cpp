#include "state/heatrows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "state/mainvars.h"
#include "state/randomdraw.h"

namespace eng {

namespace {

// Lays the rows; gives the entry of the last row.
uint8_t layheatrows(std::vector<uint8_t>& rows, int32_t gameheight, bool fade) {
  // One row for each line of the game's height, as the tick keeps it.
  rows.resize(size_t(std::max(gameheight, 0)) + 1);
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

}  // namespace

void beginheat(bool fade) {
  Engine& s = state();
  Reffects& f = s.effects;
  f.heatfade = fade;
  f.heatnext = layheatrows(f.heatrows, s.gameheight, fade);
  f.heatfill = fade ? s.gameheight : 1;
  f.heatrun = 0;
}

}  // namespace eng
