// The rows of a running dialogue at the foot of the screen (or where the dialogue was placed):
// text bands closed up from the bottom, or a block of item cells, each with the optional
// background picture, fills, outlines and the hovered row lit.
#pragma once

#include <cstdint>

namespace eng {

// The dialogue's rows, while they are shown (phase 2, or 3 while the rows still fade out) and no
// menu room covers them.
void drawdialoguerows();

// A text colour lifted by $202020 for the hovered row over a background picture, each channel
// held at $FF on its own, so that a full channel never spills into its neighbour.
uint32_t brightened(uint32_t colour);

}  // namespace eng
