// SDL's events in the form the engine's input handlers take them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window.h"

union SDL_Event;

namespace plat {

// Appends what one SDL event means to the game (none, one or several events). keymod is SDL's
// modifier state and mouseButtons its button mask at the time of the event; they give the shift
// state of mouse events. Backspace, Enter and Esc also type the characters 8, 13 and 27 after
// their key-down, as the game's input handlers expect them.
void translateSdlEvent(const SDL_Event& e, uint16_t keymod, uint32_t mouseButtons,
                       std::vector<WindowEvent>& out);

// The mouse-button name of an SDL button number: "mbleft", "mbright", "mbmiddle", or empty.
const char* buttonName(uint8_t sdlButton);

}  // namespace plat
