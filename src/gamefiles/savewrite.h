// The bytes of a save game of the running game, as the writer stores them.
#pragma once

#include <string>

namespace eng {

// The whole file: the header lines, then the tagged records.
std::string composesavegame();

}  // namespace eng
