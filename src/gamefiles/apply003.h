// Attaches the parsed script blocks of game.003 to their rooms, cutscenes, items, character
// instances, room objects and walk-map cells, and cuts the comments out of each. A block whose
// target is not there is left out with one console line. game.002 must be applied first.
#pragma once

#include "gamefiles/read003.h"

namespace eng {

void applygame003(const Game003& g);

}  // namespace eng
