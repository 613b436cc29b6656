#include "platform/sdl/sdlwindow.h"

#include "platform/sdl/canvassdl.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/closesignals.h"
#include "platform/sdl/sdlevents.h"

namespace plat {
namespace {

// The video driver asked for by name (SDL_VIDEODRIVER, or SDL's hint of that name). Without one
// SDL would try each driver it has, and where no X display answers it falls back to one that
// shows nothing: the game would play on unseen, and nobody could close it. So it gets X11, or
// nothing.
bool driverNamed() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return named && *named;
}

std::string displayName() {
  const char* name = std::getenv("DISPLAY");
  return name ? name : "";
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
  // must not turn it into a quit of its own; and the signals that ask for the close are the
  // program's (platform/sdl/closesignals.h).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const bool x11 = !driverNamed();
  if (x11) {
    const std::string display = displayName();
    if (display.empty()) {
      error_ = "there is no display: DISPLAY is not set";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  // A display lost while SDL connects to it already takes the game's close.
  watchXConnection();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = x11 ? "the X display \"" + displayName() + "\" could not be opened: " + SDL_GetError()
                 : std::string("the video system could not start: ") + SDL_GetError();
    return false;
  }
  videoReady_ = true;
  watchXDisplay();
  // The event that says another client destroyed the window comes only as the X server's own.
  if (wantsXEvents()) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

bool SdlWindow::connectDisplay() { return initVideo(); }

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
  if (takeCloseSignal()) {
    event = WindowEvent{};
    event.kind = EventKind::closeRequested;
    return true;
  }
  SDL_Event e;
  while (pending_.empty() && videoReady_ && SDL_PollEvent(&e)) {
    if (e.type == SDL_SYSWMEVENT) {
      noticeXEvent(e);
      continue;
    }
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
