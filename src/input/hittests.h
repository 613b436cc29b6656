// What lies under a game pixel: the rectangle tests of room objects, the frame
// of a room character, the cells of an inventory grid and the rows of a
// dialogue. Every rectangle is open: a point on an edge lies outside.
#pragma once

#include <cstdint>
#include <string>

#include "state/worldrecords.h"

namespace eng {

// Whether object instance `o` of room `room` counts as a thing at all: it has
// an instance name, is shown (`zustand` above 0) and has a script.
bool hoverable(const Rroomobj& o);

// The object's rectangle in the room's screen place (its position less the
// room's scroll, its definition's size) holds (x, y).
bool objectholds(const Rroom& room, const Rroomobj& o, double x, double y);

// The tests of one object instance of the current, taskbar, sub, coin and "any"
// room at the hover point (x, y); each moves the point into its room's place on
// the screen first.
bool mouseonobj(const Rroomobj& o, int32_t x, int32_t y);
bool mouseonbed(const Rroomobj& o, int32_t x, int32_t y);
bool mouseonsub(const Rroomobj& o, int32_t x, int32_t y);
bool mouseoncoin(const Rroomobj& o, int32_t x, int32_t y);
bool mouseonany(const Rroomobj& o, int32_t x, int32_t y);

// The depth row a room character stands in (1 at least), for the depth-sorted
// hover order.
int32_t chardepthrow(const Rroomchar& c);

// Room character c's current frame, zoomed and mirrored as it is drawn, holds
// the room pixel (x, y). False for an animation outside the definition's 36.
bool charholds(const Rroomchar& c, double x, double y);

// Where an inventory grid stands on the screen.
enum class Gridplace { taskbar, subroom, coin };

// The item of the inventory grid of room `room` under (x, y): the index in
// `items` of the entry shown in the cell hit; 0 when no cell holding an entry
// of a known item is hit.
int32_t griditem(int32_t room, Gridplace place, int32_t x, int32_t y);

// The dialogue row under game pixel (gx, gy): text rows counted from the top,
// item rows from the left; -1 for none.
int32_t dialoguerow(int32_t gx, int32_t gy);

}  // namespace eng
