// The hover: which thing lies under the mouse, the taskbar sliding in and out
// with it, the dialogue row under it, and the "mouseout" and "mouse" events
// when the thing changes.
#pragma once

#include "state/basictypes.h"

namespace eng {

// One hover pass at game pixel `game` (already stored in `mousepos`).
void hovertest(point game);

}  // namespace eng
