#include "input/mouse.h"

namespace eng {

// Hover, clicks, verbs and the wheel come with the mouse handling; until then the mouse reaches
// the game and does nothing.
void mousedown(const std::string& button, uint32_t shift, int32_t x, int32_t y) {}
void mouseup(const std::string& button, uint32_t shift, int32_t x, int32_t y) {}
void mousemove(uint32_t shift, int32_t x, int32_t y) {}
void wheeldown() {}
void wheelup() {}

}  // namespace eng
