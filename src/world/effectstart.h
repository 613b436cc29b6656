// What a screen effect needs in place the moment a script starts it: a lightning bolt's zigzag
// and the heat shimmer's row table. The tick moves both on from there.
#pragma once

#include <cstdint>

#include "state/effectrecords.h"

namespace eng {

// Places the bolt's inner points 1..`boltpoints` anew between its ends, each near its even share
// of the way (up to half a share either side) and scattered by up to `boltspread` pixels about
// the line, then copies the whole path (all 20 entries) into the glow.
void makeboltpath(Rlightning& b);

// Fills the heat shimmer's rows 0..`gameheight`: all 0 when fading in, else bands of 1 to 10
// rows of strength 0, 1 or 2 that never jump straight between 0 and 2. The last band may run on
// below `gameheight`; it stops at the table's last row. Gives the entry of row `gameheight`
// (of the last row for a game taller than the table), where the tick's next band goes on.
uint8_t layheatrows(bool fade);

}  // namespace eng
