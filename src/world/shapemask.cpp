#include "world/shapemask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

constexpr int32_t kParticlearea = 2;  // the shape style that marks particle areas

// The pixel nearest to (x, y), when it is on the mask.
void setnear(Bitmask& mask, double x, double y) {
  x = std::floor(x + 0.5);
  y = std::floor(y + 0.5);
  if (x >= 0 && y >= 0 && x < mask.width() && y < mask.height()) mask.set(int32_t(x), int32_t(y));
}

// The pixels a one-pixel pen sets from a to b, both ends included: one a step along the longer
// axis. Only the steps over the mask are walked, so a corner far outside costs nothing.
void drawline(Bitmask& mask, point a, point b) {
  const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
  if (std::fabs(dx) >= std::fabs(dy)) {
    if (dx == 0) return mask.set(a.X, a.Y);
    const int32_t from = std::max(std::min(a.X, b.X), 0);
    const int32_t to = std::min(std::max(a.X, b.X), mask.width() - 1);
    for (int32_t x = from; x <= to; ++x) setnear(mask, x, a.Y + (x - double(a.X)) * dy / dx);
  } else {
    const int32_t from = std::max(std::min(a.Y, b.Y), 0);
    const int32_t to = std::min(std::max(a.Y, b.Y), mask.height() - 1);
    for (int32_t y = from; y <= to; ++y) setnear(mask, a.X + (y - double(a.Y)) * dx / dy, y);
  }
}

}  // namespace

void fillpolygon(Bitmask& mask, std::span<const point> corners) {
  const std::size_t n = corners.size();
  if (n == 0 || mask.empty()) return;
  std::vector<double> crossings;
  for (int32_t y = 0; y < mask.height(); ++y) {
    const double yc = y;
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const point a = corners[i], b = corners[(i + 1) % n];
      if ((a.Y <= yc) == (b.Y <= yc)) continue;  // the edge does not cross this row
      crossings.push_back(a.X + (yc - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    // Even-odd: inside from the first crossing up to the second, from the third up to the
    // fourth, ...; a pixel on the right end is the outline's.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const double from = std::ceil(crossings[k]), to = std::ceil(crossings[k + 1]) - 1;
      if (to < 0 || from >= mask.width()) continue;
      mask.setrow(y, int32_t(std::max(from, 0.0)), int32_t(std::min<double>(to, mask.width() - 1)));
    }
  }
  for (std::size_t i = 0; i < n; ++i) drawline(mask, corners[i], corners[(i + 1) % n]);
}

void buildshapemask(const Rroom& room) {
  Engine& s = state();
  s.shapemask.clear();
  s.shapemaskcreated = false;
  auto particlearea = [&](int32_t i) {
    const Rfxshape& f = room.fxshape.get(i);
    return f.active && f.style == kParticlearea;
  };
  if (!particlearea(1) && !particlearea(2) && !particlearea(3)) return;
  if (int64_t(room.width) * room.height > kMaxShapemaskPixels) {
    syslog("Room '" + room.name + "' is too big for a particle-area mask (" + inttostr(room.width) +
           " x " + inttostr(room.height) + "); it gets none");
    return;
  }
  s.shapemaskcreated = true;
  s.shapemask = Bitmask(room.width, room.height);
  for (int32_t i = 1; i <= 3; ++i) {
    if (!particlearea(i)) continue;
    const Rfxshape& f = room.fxshape.get(i);
    const point corners[4] = {f.ecken.get(1), f.ecken.get(2), f.ecken.get(3), f.ecken.get(4)};
    fillpolygon(s.shapemask, corners);
  }
}

bool insideshape(int32_t x, int32_t y) {
  const Engine& s = state();
  return s.shapemaskcreated && s.shapemask.get(x, y);
}

}  // namespace eng
