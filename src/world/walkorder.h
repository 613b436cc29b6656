// Orders to walk, turn and stand somewhere else, as the mouse and the walking
// commands give them: each sets the target, facing or place of a room
// character; the character loop of the tick plans and steps the walk, turns and
// stands the character, and releases what waits.
#pragma once

#include <cstdint>
#include <string>

#include "state/basictypes.h"

namespace eng {

// Room character i (1..300) walks to walk-map cell `cell`: the target is
// recorded, the rest of a step begun is dropped, the walk is not a run and no
// turn is pending at the end.
void startwalk(int32_t i, point cell);

// Room character i stops on walk-map cell `cell`, the one it stands on.
void stopwalk(int32_t i, point cell);

// The cell room character i stands on, measured in its own room's cells;
// `walkcellsize` becomes that room's cell size (it stays as it was when the
// character is in no room).
point standingcell(int32_t i);

// Room character i walks (or runs) to cell, a cell beyond the map's right or
// bottom edge taken as the edge; the animations queued after the current one
// are dropped, and an animation played by a script gives way to the walk.
void sendwalk(int32_t i, point cell, bool running);

// What following found.
enum class Followfound {
  nothing,  // no target, or the follower cannot walk or is in another room:
            // nothing happens
  nocell,   // no free cell beside the target: the follower stays where it is
            // headed
  cell,     // the follower walks beside the target and turns to it there
};

// Room character c walks up beside room character t: to a free cell at the side
// it comes from, trying ever farther ones. c turns to t once it stands.
Followfound followchar(int32_t c, int32_t t);

// The facing (1..4) that turns room character c toward room character t, or 0
// when t is in another room. A tie goes to the left or right.
int32_t facingtoward(int32_t c, int32_t t);

// Room character c faces `facing` (1..4); an animation a script plays returns
// to the same facing afterwards.
void turnto(int32_t c, int32_t facing);

// Puts room character c on cell (x, y) of room `room` at once, facing `facing`
// when it is 1..4 (0 keeps the facing). False, and nothing changed, when the
// cell is off the map, blocked or next to a character that is not a ghost.
bool beamchar(int32_t c, int32_t room, int32_t x, int32_t y, int32_t facing);

}  // namespace eng
