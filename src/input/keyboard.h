// The keyboard's entry points: virtual-key codes 0..255 down and up, and typed characters. A key
// goes first to an open text entry, then to the developer mode's keys, Esc (console, cutscene,
// menu) and the developer console, and last into the key table the scripts test.
#pragma once

#include <cstdint>

namespace eng {

// The key of the developer gesture: held long enough it unlocks the developer mode, which then
// opens and closes the console with it. It never enters the key table.
inline constexpr int32_t kDeveloperkey = 187;
// How many ticks the developer key must be held (and exceeded) to unlock the developer mode.
inline constexpr int32_t kDevelopergesture = 64;

void keydown(int32_t key);
void keyup(int32_t key);
void keypress(char32_t character);

}  // namespace eng
