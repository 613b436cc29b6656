// The room fx-shape passes: the characters drawn a second time as floor reflections (style 0)
// or in a wall mirror (style 1), masked to the shape's quad. The frame loop sets `fxshapeslot`
// and `fxshapestyle` and runs them inside its render-to-target calls.
#pragma once

#include <cstdint>

namespace eng {

void fxcharsdepth0();
void fxcharsdepth1();
void fxshapemask();
void fxmaskapply();

// The depth row of a walk-map row v as each pass counts it: the floor pass rounds halves down
// (3.5 is row 3), the mirror pass rounds halves to even (3.5 is row 4); both at least 1. Rows
// above 48 are not drawn by either pass.
int32_t floorrow(long double v);
int32_t mirrorrow(long double v);

}  // namespace eng
