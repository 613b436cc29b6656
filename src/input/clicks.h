// A mouse button pressed and released over the main window: skipping speech and
// cutscene waits, choosing dialogue rows, the right button's verb cycle, double
// clicks, the player stopped or sent walking, and the click events of the thing
// under the mouse.
#pragma once

#include <string>

#include "state/basictypes.h"

namespace eng {

// The press of `button` ("mbleft", "mbright", "mbmiddle") on the thing
// `hovername` names, past the menu and the gate of blocked input; the hover
// pass at the press's place follows it.
void clickdown(const std::string& button);

// The release: the thing pressed gets it, wherever the mouse is now.
void clickup();

// The walk-map cell that game pixel `game` of the current room lies in, the
// picture's flip and mirror undone; clamped to the walk map.
point floorcell(point game);

}  // namespace eng
