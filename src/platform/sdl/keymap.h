// SDL keys to the Windows virtual-key codes the engine's key table and scripts use.
#pragma once

#include <cstdint>

namespace plat {

// The virtual-key code 1..255 of an SDL key (SDL_Keycode, SDL_Scancode), or 0 for a key the
// engine has no code for. Letters, "=", "+", ",", "-", "." follow the keyboard layout (so a German
// "+" is 187 like the US "="); digits and the remaining punctuation keys follow their position on
// a US keyboard, as Windows assigns them.
int virtualKeyFor(int32_t sdlKeycode, int sdlScancode);

}  // namespace plat
