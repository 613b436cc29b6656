// The pictures of the characters in the shown room and the timing of what they
// say: before the character loop of every tick, the pictures of an instance
// that entered the shown room are unpacked and loaded under its own key prefix,
// and those of instances long gone are freed; speech and narrator texts count
// down and fade.
#pragma once

#include <cstdint>

namespace eng {

// Loads the pictures of every frame of room character i's definition under the
// prefix "cha" followed by i (unpacking only what the scratch folder lacks) and
// registers the instance as loaded. Does nothing to an instance already
// registered but mark it as in the shown room.
void loadcharimages(int32_t i);

// The image upkeep of instances 1..127 (not while the room is empty), then the
// speech timing.
void characterupkeep();

}  // namespace eng
