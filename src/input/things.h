// The things a hover name names ("obj12", "chr3", "ite7", "walk" ...): their
// kind, their number and the script their events go to.
#pragma once

#include <cstdint>
#include <string_view>

#include "scripting/hoververb.h"
#include "state/basictypes.h"

namespace eng {

// The three letters of a hover name that say its kind ("walk" gives "wal").
std::string_view thingkind(std::string_view name);

// The number after the kind; 0 when the name carries none.
int32_t thingnumber(std::string_view name);

// The script that gets the events of a thing. An object of the current room
// ("obj") is looked up in room `objroom`, the room that was current when the
// thing was hovered or pressed; the sub room's and the coin's objects in
// `subroom` and `coinroom`. Null for "walk", the empty name and a number that
// names nothing.
const stringlist* thingscript(std::string_view name, int32_t objroom, int32_t subroom,
                              int32_t coinroom);

// Queues (store false) or stores in `pendingaction` (store true) the thing's
// block for the event, with the rooms in use now. True when the thing has a
// script at all.
bool sendevent(std::string_view name, std::string_view event, bool store);

}  // namespace eng
