// The flags of the walk waits. A source that waits for a walk holds its wait counter at -1 and
// sets the flag of its kind on the walker (`dowait` for the cutscene and the action queue,
// `dowait4` the main script, `dowait2` and `dowait3` the room's loops, `dowait5[d]` function slot
// d); the character loop ends the wait once that walker stands. Wherever such a wait ends in
// another way (a skip, a room change, a function slot given to another function, a load), its
// flags go with it: a flag
// left behind would end the next walk wait of that source as soon as its old walker is seen
// standing, whoever walks then.
#pragma once

#include <cstdint>

#include "state/worldrecords.h"

namespace eng {

// One kind of flag, on every character: `forgetwalkwaits(&Rroomchar::dowait)`.
void forgetwalkwaits(bool Rroomchar::*flag);

// The flags of function slot d (1..100), on every character.
void forgetfunctionwalkwaits(int32_t d);

// Every flag of every kind, on every character.
void forgetallwalkwaits();

}  // namespace eng
