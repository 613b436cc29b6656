#include "state/viewmapping.h"

#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

std::optional<point> gametowindow(point game) {
  const Engine& s = state();
  const rectangle& v = s.viewrect;
  if (s.gamewidth <= 0 || s.gameheight <= 0 || v.Right <= v.Left || v.Bottom <= v.Top)
    return std::nullopt;
  return point{v.Left + round32(static_cast<long double>(game.X) * (v.Right - v.Left) / s.gamewidth),
               v.Top + round32(static_cast<long double>(game.Y) * (v.Bottom - v.Top) / s.gameheight)};
}

}  // namespace eng
