// The built-in menu's share of the mouse: the entry and the yes/no button under
// it, and its clicks. The menu itself is not part of the engine yet: until it
// is, these change nothing.
#pragma once

#include <string>

#include "state/basictypes.h"

namespace eng {

// Sets `menuhover` and `yesnohover` for the game pixel under the mouse.
void menuhover(point game);

// A press while the menu is open.
void menuclick(const std::string& button);

}  // namespace eng
