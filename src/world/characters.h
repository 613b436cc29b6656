// Characters per tick: movement along the planned path, facing with its turns,
// the cell scripts they step on, the stand, walk and talk animations, the walk
// sound, idling, and the release of the scripts that wait for a walk to end.
//
// The tick runs the character loop itself (shell/characterloop), because an
// idle animation and a command left for a character's standing still are script
// commands run in the middle of the loop; this unit does everything else and
// hands those commands out as texts.
#pragma once

#include <cstdint>
#include <string>

#include "state/basictypes.h"
#include "state/worldrecords.h"

namespace eng {

// Whether animation a is one a character stands in: 1..3 (and any number below
// 1), the talking-while-standing 7..9 and the left-facing 33 and 35.
bool standinganimation(int32_t a);

// Whether frame 1 of animation a (1..36) of a definition has a picture.
bool animationhasimage(const Rcharacter& def, int32_t a);

// The cell size of the room named `room` (the first of 1..roomcount), or
// `fallback` when no room has that name.
double cellsizeof(const std::string& room, double fallback);

// Items 1 to 9 of the loop for instance i (1..127, with a name): cell size,
// riding, zoom, movement, facing, cell scripts, the next step and the animation
// with its walk sound.
void characterwalk(int32_t i);

// The idle counters of instance i; the text of the idle animation's command
// when one is due now (else empty).
std::string characteridle(int32_t i);

// The command left for instance i's standing still (emptied), when it stands
// with no turn running; else empty.
std::string characterdeferred(int32_t i);

// Turning on the spot toward a pending facing, then the release of the walk
// waits.
void characterturn(int32_t i);

// Releases the walk waits held by room character i (1..300) once it stands and
// has no turn pending; the character loop calls it after the instance's facing
// is settled.
void releasewalkwaits(int32_t i);

// The walk speed of a definition as the movement uses it: a speed of 0 or
// below, which would make the walk infinitely fast, counts as 1.
int32_t walkspeedof(int32_t walkspeed);

}  // namespace eng
