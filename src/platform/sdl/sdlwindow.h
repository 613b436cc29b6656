// The real window: SDL2, on the first monitor. The SDL window itself stays on the platform
// side, where the canvas creates its renderer for it.
#pragma once

#include <deque>
#include <memory>

#include "platform/canvas.h"
#include "platform/sdl/xdisplaywatch.h"
#include "platform/window.h"

struct SDL_Window;

namespace plat {

class SdlWindow : public Window {
 public:
  SdlWindow() = default;
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Connects to the display, before anything of the game's is made: the video driver named in
  // SDL_VIDEODRIVER, else X11 on $DISPLAY and no other. False, error() naming the display, when
  // there is none. The other calls connect as well when it has not been done.
  bool connectDisplay();

  Size desktopSize() override;
  bool open(const WindowSetup& setup) override;
  bool isOpen() const override { return window_ != nullptr; }
  void setCaption(const std::string& caption) override;
  Size clientSize() const override;
  // Also reports a close signal (platform/sdl/closesignals.h) as a close request.
  bool pollEvent(WindowEvent& event) override;
  void warpMouse(int x, int y) override;
  void close() override;
  const std::string& error() const override { return error_; }
  Canvas* openCanvas(bool vsync, const LogFn& log, std::string& error) override;
  void closeCanvas() override;
  void checkDisplay() override { checkXConnection(); }

  SDL_Window* sdlWindow() const { return window_; }

  // The game's close for a display or a window that went from under the program (the X server
  // ended, the window was destroyed from outside): it runs from inside the window call that
  // found it out, and the program ends right after it (platform/sdl/xdisplaywatch.h). Set it
  // before connecting to the display, so that it holds from the first moment there is one.
  // Kept until this window is gone.
  void onLost(DisplayLostFn close);

 private:
  bool initVideo();

  std::unique_ptr<Canvas> canvas_;  // made on this window, freed before it
  SDL_Window* window_ = nullptr;
  bool videoReady_ = false;
  bool closesOnLoss_ = false;
  std::deque<WindowEvent> pending_;
  std::string error_;
};

}  // namespace plat
