// The small pictures of the world: a room object with the frame of its state in one of five room
// roles (current room, sub room, verb coin, taskbar, "any" room), a particle rotated about its
// centre, and the shown inventory in the item grid of a special room.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The role a room plays when its objects are drawn; each has its own image prefix ("sub",
// "coi", "tas", "any", "roo"), colour and placement.
enum class ObjectRole { sub, coin, taskbar, any, ordinary };

// The role of room `room`: the sub room, the verb coin, the taskbar and the "any" room in that
// order of precedence, any other room as the current room.
ObjectRole objectrole(int32_t room);

// The image slot of an item's current frame (prefix "ite", never loaded here), -1 when it has
// none.
int32_t itemimage(int32_t item);

// The object `drawobject` points at, which is slot `slot` of room `room`.
void drawroomobject(int32_t slot, int32_t room);
// particles[index], turned by its angle about its picture's centre.
void drawparticle(int32_t index);
// The inventory shown (the player's, or the global one for "none") in the item grid of a sub
// room, verb coin or taskbar, with the stack counts when items stack. A player naming no
// instance shows no items.
void drawinventory(const std::string& player, int32_t room, int32_t barheight, int32_t slide,
                   uint32_t colour, uint8_t alpha, int32_t offsetx, int32_t offsety);

}  // namespace eng
