// The current room's particle-area mask: one bit a room pixel, set where the pixel lies inside
// one of the room's active style-2 effect shapes. Particles are kept to (or out of) these areas.
#pragma once

#include <cstdint>
#include <span>

#include "state/basictypes.h"
#include "state/bitmask.h"
#include "state/worldrecords.h"

namespace eng {

// The largest mask made, in pixels; a room bigger than this (a broken game file) gets none.
inline constexpr int64_t kMaxShapemaskPixels = int64_t(1) << 26;

// Sets the pixels of the polygon through `corners` (closed back to the first), a corner (x, y)
// being the middle of pixel (x, y): the pixels inside by the even-odd rule and those on the
// outline, as a polygon filled and drawn with a pen of one pixel covers them. Pixels already
// set stay set.
void fillpolygon(Bitmask& mask, std::span<const point> corners);

// Replaces the state's mask with one for `room`: none (and `shapemaskcreated` false) when no
// shape of it is active with style 2, else the room's width x height with each such shape
// filled through its four corners.
void buildshapemask(const Rroom& room);

// True when room pixel (x, y) lies inside a particle area of the current room; false outside
// the room and while the room has no mask.
bool insideshape(int32_t x, int32_t y);

}  // namespace eng
