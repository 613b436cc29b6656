// The state of a new game, set by the loader once the game files are read and frozen in the
// restart point: script, text, effect, input and inventory state back to their start, the walk
// cells of the character instances, the main script and the running start cutscene.
#pragma once

namespace eng {

void setnewgamedefaults();

}  // namespace eng
