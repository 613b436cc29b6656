// Puts a parsed game.001 into the engine state: the console and language lists made fresh, the
// walk-map cell sizes, the game fonts, the settings, the boolean variables, the verbs and the
// media pools.
#pragma once

#include "gamefiles/read001.h"

namespace eng {

// Only for an accepted version (Game001::accepted); the refusal is the loader's.
void applygame001(const Game001& g);

}  // namespace eng
