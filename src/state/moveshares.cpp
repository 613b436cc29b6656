/*
 * Splits a move's speed between the axes so that the longer axis moves at full speed.
 */
#include "state/moveshares.h"

#include <algorithm>
#include <cmath>

namespace eng {

double speedshares(floatpoint& speedxy, floatpoint position, point target) {
  const double dx = std::fabs(double(target.X) - double(position.x));
  const double dy = std::fabs(double(target.Y) - double(position.y));
  if (dx == 0 && dy == 0) return 0;
  // Example: dx 10 and dy 4 give shares (1, 0.4) and return 10.
  if (dx >= dy)
    speedxy = {1.0f, float(dy / dx)};
  else
    speedxy = {float(dx / dy), 1.0f};
  return std::max(dx, dy);
}

}  // namespace eng
