// Orders to walk, as the mouse gives them: the walk itself is planned and
// stepped by the character loop of the tick from the target recorded here.
#pragma once

#include <cstdint>

#include "state/basictypes.h"

namespace eng {

// Room character i (1..300) walks to walk-map cell `cell`: the target is
// recorded, the rest of a step begun is dropped, the walk is not a run and no
// turn is pending at the end.
void startwalk(int32_t i, point cell);

// Room character i stops on walk-map cell `cell`, the one it stands on.
void stopwalk(int32_t i, point cell);

}  // namespace eng
