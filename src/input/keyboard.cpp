#include "input/keyboard.h"

namespace eng {

// The key table, developer mode, console and text entry come with the keyboard handling; until
// then a key reaches the game and does nothing.
void keydown(int32_t key) {}
void keyup(int32_t key) {}
void keypress(char32_t character) {}

}  // namespace eng
