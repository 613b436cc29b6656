// The shares of a move's speed on the two axes, for a room object and a text line alike: the
// move commands set them when a move starts, and a load sets them again for what was moving
// when the game was saved (the file holds the position, the target and the speed, not the
// shares).
#pragma once

#include "state/basictypes.h"

namespace eng {

// The move from `position` to `target`: the axis with the longer distance gets share 1, the
// other the ratio of the shorter distance to the longer (equal distances count as horizontal);
// already at the target, `speedxy` keeps the shares it had, as no ratio exists. Gives the
// longer distance, which the move's speed and time are reckoned on.
double speedshares(floatpoint& speedxy, floatpoint position, point target);

}  // namespace eng
