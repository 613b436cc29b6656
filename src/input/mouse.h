// The mouse's entry points. Positions are window client pixels; buttons are
// "mbleft", "mbright", "mbmiddle" or empty; the shift state holds
// plat::ShiftBits.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

void mousedown(const std::string& button, uint32_t shift, int32_t x, int32_t y);
void mouseup(const std::string& button, uint32_t shift, int32_t x, int32_t y);
void mousemove(uint32_t shift, int32_t x, int32_t y);
void wheeldown();
void wheelup();

// The hover pass again where the mouse last stood in the window. Before the
// mouse has moved over the window, at the window pixel that shows `mousepos`.
void mousemoveagain(uint32_t shift);

}  // namespace eng
