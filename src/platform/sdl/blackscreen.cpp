/*
 * Clears the window to opaque black through its own SDL renderer, which is made only when the
 * window has an SDL window.
 */
#include "platform/sdl/blackscreen.h"

#include <SDL.h>

#include "platform/sdl/sdlwindow.h"

namespace plat {

BlackScreen::BlackScreen(SdlWindow& window) {
  if (window.sdlWindow()) renderer_ = SDL_CreateRenderer(window.sdlWindow(), -1, 0);
}

BlackScreen::~BlackScreen() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void BlackScreen::present() {
  // A null renderer means there was no SDL window or creation failed; present then does nothing.
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

}  // namespace plat
