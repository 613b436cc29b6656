// Puts the parsed languages of game.004 into the base language and the language table.
// game.001 must be applied first (it makes the lists fresh).
#pragma once

#include "gamefiles/read004.h"

namespace eng {

void applygame004(const Game004& g);

}  // namespace eng
