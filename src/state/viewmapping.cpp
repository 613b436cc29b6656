#include "state/viewmapping.h"

#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

std::optional<point> gametowindow(point game) {
  const Engine& s = state();
  const rectangle& v = s.viewrect;
  if (s.gamewidth <= 0 || s.gameheight <= 0 || v.Right <= v.Left || v.Bottom <= v.Top)
    return std::nullopt;
  // Multiplied before dividing, so that a position exactly between two window pixels is seen
  // as such and goes to the even one.
  long double x = static_cast<long double>(game.X) * (v.Right - v.Left) / s.gamewidth;
  long double y = static_cast<long double>(game.Y) * (v.Bottom - v.Top) / s.gameheight;
  return point{v.Left + round32(x), v.Top + round32(y)};
}

}  // namespace eng
