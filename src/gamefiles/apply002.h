// Puts a parsed game.002 into the world tables and the cursor set-up, with the values the
// loader gives every record on top of what the file says. game.001 must be applied first: the
// right-button mode follows its verb-coin and cursor settings, the item-grid spacing its width.
#pragma once

#include "gamefiles/read002.h"

namespace eng {

void applygame002(const Game002& g);

}  // namespace eng
