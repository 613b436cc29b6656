// The game logic of one processing tick.
#pragma once

namespace eng {

void processgame();

}  // namespace eng
