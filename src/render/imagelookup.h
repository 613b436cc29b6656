// The small colour and zoom helpers every drawing step uses.
#pragma once

#include <cstdint>
#include <string>

#include "state/imageslots.h"  // imageindex

namespace eng {

// White with alpha a when added to $FFFFFF: a shl 24.
constexpr uint32_t alphabyte(uint8_t a) { return uint32_t(a) << 24; }

// Zoom change per walk-map row of the current room.
double zoomstep();

// True when the character definition has useleft or the facing is not 3 (right).
bool charflagtest(int32_t character, uint8_t facing);

}  // namespace eng
