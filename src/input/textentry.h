// Text entry: while a script has the player type a text, the keys edit the text variable
// directly, with a cursor; Enter keeps the text and Esc puts back the one it had before.
#pragma once

#include <cstdint>

namespace eng {

// Left, Right, Home and End move the cursor; Enter and Esc end the entry.
void textentrykey(int32_t key);
// A typed character goes in at the cursor; Backspace takes the one before it away.
void textentrychar(char32_t character);

}  // namespace eng
