#include "platform/sdl/messageboxes.h"

#include <SDL.h>

#include <cstdio>

namespace plat {

void SdlMessageBoxes::showError(const std::string& caption, const std::string& text) {
  // The box needs no initialised video subsystem; it fails only when there is no display.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace plat
