// The small pictures of the world: a room object with the frame of its state in one of five room
// roles (current room, sub room, verb coin, taskbar, "any" room), a particle rotated about its
// centre, and the shown inventory in the item grid of a special room.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The object `drawobject` points at, which is slot `slot` of room `room`.
void drawroomobject(int32_t slot, int32_t room);
void drawparticle(int32_t index);
void drawinventory(const std::string& player, int32_t room, int32_t barheight, int32_t slide,
                   uint32_t colour, uint8_t alpha, int32_t offsetx, int32_t offsety);

}  // namespace eng
