// The platform services the engine works through: the canvas with its image list, the system
// font, the frame timer, the window and the message boxes. Like the engine state they are reached
// through one global reference; the program fills it with the real services, the headless driver
// with test ones. A missing service is a null pointer and the code that needs it does nothing.
//
// The graphics objects (canvas, fonts, render targets) belong to the device: they come and go
// with it (shell/graphicsdevice.h), so they live here and not in the engine state.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bmfont.h"
#include "platform/canvas.h"
#include "platform/frametimer.h"
#include "platform/window.h"

namespace plat {
class MessageBoxes;
}

namespace eng {

// Which render-target runs exist on the current device. The runs that only screen effects use
// are made the first time something needs them, so a game without effects never pays for them.
enum class targetrun {
  frame, overlay, noise, colornoise, scanline, blur1, blur2, blur3,
  snapshot, effect, fade, fxmask, fxscreen1, fxscreen2, fxscreen3, fxlayer1, fxlayer2, fxlayer3,
};
inline constexpr int targetruncount = 18;

struct engineservices {
  // ---- Graphics device -----------------------------------------------------------------------
  // Makes the canvas when the first frame needs it; null (with the reason) when the device
  // cannot start.
  std::function<std::unique_ptr<plat::Canvas>(std::string& error)> makecanvas;
  std::unique_ptr<plat::Canvas> canvas;  // null while there is no device
  bool devicefault = false;              // the device could not start
  std::vector<plat::BmFont> fontlist;    // the system font is systemfontindex
  std::vector<bool> targetsmade = std::vector<bool>(targetruncount, false);

  // ---- Timer, window, boxes ------------------------------------------------------------------
  plat::FrameTimer* timer = nullptr;
  plat::Window* window = nullptr;
  plat::MessageBoxes* boxes = nullptr;
  std::string systemversion;  // "major.minor" of the system, for the device-failure box

  // ---- Loop bookkeeping ----------------------------------------------------------------------
  int tickdepth = 0;                          // ticks running now (a loader repaint nests)
  unsigned long long tickstotal = 0;          // ticks run since the services were made
  std::deque<plat::WindowEvent> heldevents;   // taken from the window during a nested repaint
  bool closeaccepted = false;                 // the window is to close: the loop ends
  std::string lastframeerror;                 // logged once while it repeats
};

// The current services. Always valid; a fresh one has none of them.
engineservices& services();

// Throws the services away (the device with them) and starts from none.
void resetservices();

// The canvas, or null while there is no device.
plat::Canvas* canvas();

}  // namespace eng
