// The game-data loader as the running program calls it from the tick: the platform's zip
// archives, repaints through the frame handler, the error box and the forced close.
#pragma once

namespace eng {

// Loads the game folder into the engine state, once, in the state "isloading"; leaves
// "loadingdone", or a forced close with an error box when the game cannot be loaded.
void rungameloader();

}  // namespace eng
