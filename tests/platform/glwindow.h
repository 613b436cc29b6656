// A hidden window with the OpenGL canvas on it, for the pixel tests. Without any display
// the tests skip; under xvfb-run (or SDL's offscreen driver through EGL) they run.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/canvassdl.h"

namespace testing_support {

class GlWindow {
 public:
  explicit GlWindow(int w = 256, int h = 256) {
    bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!up && !SDL_getenv("DISPLAY")) {
      // No X server: SDL's offscreen driver still gives OpenGL through Mesa's EGL.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!up) {
      why_ = std::string("no video display for the OpenGL tests: ") + SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("pixel test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) why_ = std::string("no OpenGL window: ") + SDL_GetError();
  }
  ~GlWindow() {
    canvas_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Empty when the window is up; else why the GL tests cannot run here.
  const std::string& unavailable() const { return why_; }
  SDL_Window* window() const { return window_; }

  plat::SdlCanvas* canvas(const plat::SdlCanvasOptions& options = {}) {
    if (!canvas_) canvas_ = plat::SdlCanvas::create(window_, nullptr, error_, options);
    return canvas_.get();
  }
  const std::string& error() const { return error_; }

 private:
  SDL_Window* window_ = nullptr;
  std::unique_ptr<plat::SdlCanvas> canvas_;
  std::string why_;
  std::string error_;
};

}  // namespace testing_support

#define SKIP_WITHOUT_GL(win)                                               \
  do {                                                                     \
    if (!(win).unavailable().empty()) GTEST_SKIP() << (win).unavailable(); \
  } while (0)
