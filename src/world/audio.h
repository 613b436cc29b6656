// Sound upkeep per tick: speech activity with the music ducking under it, the music volume and
// its cross-fade, and the effect streams that left the history.
#pragma once

#include <cstdint>

namespace eng {

void speechandducking();    // speech activity and music ducking
void musicvolumeandfade();  // music volume and cross-fade

// What a music slot at volume v (0..100) is heard at under the ducking: ducked, but never
// below 25 when it was 25 or more.
int32_t duckingfloor(int32_t v);

}  // namespace eng
