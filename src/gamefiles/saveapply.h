// Putting a save game read whole into the running game: the tables it refills are emptied, then
// every record is applied. Nothing here can fail; what the file names and the game does not
// have is passed over. The commands the load replays through the interpreter
// (walk sounds, the particle emitter) are handed back in order.
#pragma once

#include <string>
#include <vector>

#include "gamefiles/saveparse.h"

namespace eng {

std::vector<std::string> applysavegame(const Savegame& g);

}  // namespace eng
