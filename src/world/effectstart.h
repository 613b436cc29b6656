// What a screen effect needs in place the moment a script starts it: a lightning bolt's zigzag
// (the heat shimmer's row table is state/heatrows.h). The tick moves it on from there.
#pragma once

#include <cstdint>

#include "state/effectrecords.h"

namespace eng {

// Places the bolt's inner points 1..`boltpoints` anew between its ends, each near its even share
// of the way (up to half a share either side) and scattered by up to `boltspread` pixels about
// the line, then copies the whole path (all 20 entries) into the glow.
void makeboltpath(Rlightning& b);

}  // namespace eng
