// The room fx-shape passes: the characters drawn a second time as floor reflections (style 0)
// or in a wall mirror (style 1), masked to the shape's quad. The frame loop sets `fxshapeslot`
// and `fxshapestyle` and runs them inside its render-to-target calls.
#pragma once

namespace eng {

void fxcharsdepth0();
void fxcharsdepth1();
void fxshapemask();
void fxmaskapply();

}  // namespace eng
