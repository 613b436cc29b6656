#include "platform/sdl/sdlwindow.h"

#include "platform/sdl/canvassdl.h"

#include <SDL.h>
#include <signal.h>

#include <cerrno>
#include <vector>

#include "platform/sdl/sdlevents.h"

namespace plat {
namespace {

// The terminal the game was started from closes under it: SIGHUP, whose default ends the program
// with nothing settled or removed. It asks for the close as SIGTERM does, which SDL turns into
// a quit request. Left alone where it is ignored already (nohup).
void closeOnHangup() {
  struct sigaction now {};
  if (sigaction(SIGHUP, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return;
  struct sigaction hangup {};
  hangup.sa_handler = [](int) {
    const int saved = errno;
    raise(SIGTERM);
    errno = saved;
  };
  sigemptyset(&hangup.sa_mask);
  sigaction(SIGHUP, &hangup, nullptr);
}

}  // namespace

SdlWindow::~SdlWindow() {
  close();
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (closesOnLoss_) onXDisplayLost(nullptr);
}

void SdlWindow::onLost(DisplayLostFn close) {
  closesOnLoss_ = bool(close);
  onXDisplayLost(std::move(close));
}

bool SdlWindow::initVideo() {
  if (videoReady_) return true;
  // Closing the window is the game's own decision (the close handler may refuse it), so SDL
  // must not turn it into a quit of its own.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("the video system could not start: ") + SDL_GetError();
    return false;
  }
  videoReady_ = true;
  watchXDisplay();
  closeOnHangup();
  return true;
}

Size SdlWindow::desktopSize() {
  if (!initVideo()) return {};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    error_ = std::string("the first monitor's size is unknown: ") + SDL_GetError();
    return {};
  }
  return {mode.w, mode.h};
}

bool SdlWindow::open(const WindowSetup& setup) {
  if (!initVideo()) return false;
  close();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  int x = SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), y = SDL_WINDOWPOS_UNDEFINED_DISPLAY(0);
  int w = setup.width, h = setup.height;
  SDL_Rect bounds{0, 0, 0, 0};
  SDL_GetDisplayBounds(0, &bounds);
  if (setup.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    x = bounds.x;
    y = bounds.y;
    w = bounds.w > 0 ? bounds.w : w;
    h = bounds.h > 0 ? bounds.h : h;
  } else {
    x = bounds.x + setup.left;
    y = bounds.y + setup.top;
  }
  window_ = SDL_CreateWindow(setup.caption.c_str(), x, y, w, h, flags);
  if (!window_) {
    error_ = std::string("the window could not be opened: ") + SDL_GetError();
    return false;
  }
  watchXWindow(window_);
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own cursor
  SDL_StartTextInput();
  return true;
}

void SdlWindow::setCaption(const std::string& caption) {
  if (window_) SDL_SetWindowTitle(window_, caption.c_str());
}

Size SdlWindow::clientSize() const {
  Size s;
  if (window_) SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

bool SdlWindow::pollEvent(WindowEvent& event) {
  SDL_Event e;
  while (pending_.empty() && videoReady_ && SDL_PollEvent(&e)) {
    std::vector<WindowEvent> out;
    translateSdlEvent(e, uint16_t(SDL_GetModState()), SDL_GetMouseState(nullptr, nullptr), out);
    pending_.insert(pending_.end(), out.begin(), out.end());
  }
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

Canvas* SdlWindow::openCanvas(bool vsync, const LogFn& log, std::string& error) {
  if (canvas_) return canvas_.get();
  if (!window_) {
    error = "there is no window to draw in";
    return nullptr;
  }
  SdlCanvasOptions options;
  options.vsync = vsync;
  canvas_ = SdlCanvas::create(window_, log, error, options);
  return canvas_.get();
}

void SdlWindow::closeCanvas() { canvas_.reset(); }

void SdlWindow::warpMouse(int x, int y) {
  if (window_) SDL_WarpMouseInWindow(window_, x, y);
}

void SdlWindow::close() {
  canvas_.reset();
  if (!window_) return;
  SDL_StopTextInput();
  watchXWindow(nullptr);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace plat
