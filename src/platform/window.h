// The game's one window as the engine sees it: opened full screen or as a fixed window,
// delivering mouse and key events in the form the engine's input handlers take them
// (Windows virtual-key codes, button names). The SDL window behind it is the platform's own.
#pragma once

#include <string>

#include "platform/log.h"

namespace plat {

class Canvas;

struct Size {
  int width = 0, height = 0;
};

// Where and how the window opens. left/top are relative to the first monitor's top-left corner;
// a full-screen window covers the first monitor and ignores them.
struct WindowSetup {
  std::string caption;
  bool fullscreen = true;
  int width = 0, height = 0;
  int left = 0, top = 0;
};

// Shift-state bits of mouse events, as the input handlers test them.
enum ShiftBits : unsigned {
  shiftShift = 1,
  shiftAlt = 2,
  shiftCtrl = 4,
  shiftLeft = 8,
  shiftRight = 16,
  shiftMiddle = 32,
  shiftDouble = 64,
};

enum class EventKind {
  keyDown,
  keyUp,
  character,
  mouseDown,
  mouseUp,
  mouseMove,
  wheelUp,
  wheelDown,
  closeRequested
};

struct WindowEvent {
  EventKind kind = EventKind::mouseMove;
  int key = 0;             // keyDown/keyUp: a virtual-key code 1..255
  char32_t character = 0;  // character: the typed character
  std::string button;      // mouseDown/mouseUp: "mbleft", "mbright", "mbmiddle", or empty
  unsigned shift = 0;      // ShiftBits
  int x = 0, y = 0;        // mouse events: window client pixels
};

class Window {
 public:
  virtual ~Window() = default;
  // Size of the first monitor's desktop; zero when it cannot be found (error() says why).
  virtual Size desktopSize() = 0;
  // Opens the window with no mouse cursor (the game draws its own). False: error() says why.
  virtual bool open(const WindowSetup& setup) = 0;
  virtual bool isOpen() const = 0;
  virtual void setCaption(const std::string& caption) = 0;
  virtual Size clientSize() const = 0;
  // Takes the next pending event; false when there is none.
  virtual bool pollEvent(WindowEvent& event) = 0;
  // Moves the system mouse cursor to client pixel (x, y); the move arrives as a mouse event
  // like any other. Nothing happens while the window is closed.
  virtual void warpMouse(int x, int y) = 0;
  virtual void close() = 0;
  virtual const std::string& error() const = 0;

  // The graphics device on this window: a canvas that draws into it. The window keeps it until
  // closeCanvas or close. Null, with the reason in error, when the device cannot start.
  virtual Canvas* openCanvas(bool vsync, const LogFn& log, std::string& error) = 0;
  virtual void closeCanvas() = 0;

  // Called before each frame is drawn: where the display has gone from under the window (its
  // server closed the connection), the game's close runs from here and the program ends, so that
  // the graphics driver is never entered with a connection that has ended. Nothing where no
  // display can go.
  virtual void checkDisplay() {}
};

}  // namespace plat
