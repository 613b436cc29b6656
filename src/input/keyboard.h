// The keyboard's entry points: virtual-key codes 0..255 down and up, and typed
// characters.
#pragma once

#include <cstdint>

namespace eng {

void keydown(int32_t key);
void keyup(int32_t key);
void keypress(char32_t character);

}  // namespace eng
