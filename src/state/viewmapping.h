// The window layout's mapping from game pixels to window pixels: the game picture is stretched
// into `viewrect` of the window's client area, letterboxed in full screen.
#pragma once

#include <optional>

#include "state/basictypes.h"

namespace eng {

// The window pixel that shows game pixel `game`, the inverse of what the mouse handler does
// with a window position. None while there is no layout (no game size or an empty viewrect).
std::optional<point> gametowindow(point game);

}  // namespace eng
