// The deferred verb: a verb used on the thing under the mouse is decided by input but looked up
// by the tick, which leaves the block found in `pendingaction` for the pending-action step to
// walk the player there or queue it.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/basictypes.h"

namespace eng {

// The script of object slot n of a room; null when the room is none of the game's or the slot
// holds nothing.
const stringlist* roomobjectscript(int32_t room, int32_t n);

// Whether a verb, a double click or a "cant" answer applies to the kind of thing a hover name
// names: objects of the current room, of the taskbar and of the sub room, characters and items.
bool verbkind(std::string_view hovername);

// The script of the thing a hover name names: "obj", "any", "sub", "coi" or "bed" followed by a
// room object's slot in the current, any, sub, coin or taskbar room, "chr" by a character
// instance, "ite" or "tsi" by an item. Null for "walk", for the names no thing has ("jaaaaaaa",
// 22 letters a, empty) and for a number that names nothing there.
const stringlist* hoverscript(std::string_view hovername);

// The player's answer to a verb the thing has no block for: its block for "cant" + the current
// verb, else its "cantall" block, stored in `pendingaction`. Nothing without a player.
void storecantblock();

// Tick step: the block for the current verb on the hovered thing (or the player's fallback)
// becomes the pending action. Nothing during a cutscene, without a verb or an info text, and for
// kinds other than "obj", "chr", "ite", "bed" and "sub".
void runhoververb();

}  // namespace eng
