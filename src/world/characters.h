// Characters per tick: the image cache, speech, movement along the planned path, facing,
// animation and idling. Movement and animation arrive with the walking work; what exists
// already is the release of the waits of scripts that wait for a walk to end.
#pragma once

#include <cstdint>

namespace eng {

// Every character instance the tick visits, one tick on.
void characterstep();

// Releases the walk waits held by room character i (1..300) once it stands and has no turn
// pending; the character loop calls it after the instance's facing is settled.
void releasewalkwaits(int32_t i);

}  // namespace eng
