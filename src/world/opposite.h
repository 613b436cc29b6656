// The animation of the same action seen from the other side, for an instance in a wall mirror
// (drawing) and for keeping the frame counters of that view in step (animation).
#pragma once

#include <cstdint>

namespace eng {

// a: 1..36; definition: index into `characters`; speaktime: the instance's.
int32_t oppositeanimation(int32_t a, int32_t definition, int32_t speaktime);

}  // namespace eng
