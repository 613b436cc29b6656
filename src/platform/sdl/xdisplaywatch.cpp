// Xlib's macros (None, Bool, Status, Success …) would leak into every file compiled beside this
// one, so it stays out of the unity batches (CMakeLists.txt).
#include "platform/sdl/xdisplaywatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>

namespace plat {

namespace {

struct XWatch {
  DisplayLostFn lost;
  XID window = 0;  // the game's window, 0 while there is none
  XErrorHandler previousError = nullptr;
  XIOErrorHandler previousIO = nullptr;
  bool ioTaken = false;
};

XWatch& xwatch() {
  static XWatch w;
  return w;
}

std::atomic<bool> xlostEnding{false};

// The close, once; then the end, without going back into the call that found the loss. A
// close that itself runs into the display again ends the program at once.
[[noreturn]] void endOnXLoss(const std::string& why) {
  if (!xlostEnding.exchange(true)) {
    try {
      xwatch().lost(why);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "The close after \"%s\" failed: %s\n", why.c_str(), e.what());
    } catch (...) {
      std::fprintf(stderr, "The close after \"%s\" failed\n", why.c_str());
    }
    std::fflush(nullptr);
  }
  _exit(1);
}

int onXConnectionBroken(Display* display) {
  const XWatch& w = xwatch();
  if (!w.lost) {
    if (w.previousIO) return w.previousIO(display);
    return 0;  // Xlib exits next
  }
  const char* name = display ? DisplayString(display) : nullptr;
  endOnXLoss(std::string("the connection to the X display ") + (name && *name ? name : "") +
             " broke (the X server ended or dropped the program)");
}

std::string xErrorText(Display* display, int code) {
  char text[160] = "";
  XGetErrorText(display, code, text, sizeof text);
  return text;
}

int onXRequestFailed(Display* display, XErrorEvent* error) {
  const XWatch& w = xwatch();
  if (!w.lost) return w.previousError ? w.previousError(display, error) : 0;
  char details[120];
  std::snprintf(details, sizeof details, " (request %d.%d, resource 0x%lx)",
                int(error->request_code), int(error->minor_code), error->resourceid);
  const std::string text = xErrorText(display, error->error_code) + details;
  const bool windowGone = w.window != 0 && error->resourceid == w.window &&
                          (error->error_code == BadWindow || error->error_code == BadDrawable);
  endOnXLoss(windowGone ? "the window was destroyed from outside: " + text
                        : "the X server refused a request: " + text);
}

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

void watchXConnection() {
  XWatch& w = xwatch();
  if (w.ioTaken) return;
  w.previousIO = XSetIOErrorHandler(onXConnectionBroken);
  w.ioTaken = true;
}

void watchXDisplay() {
  if (!onX11()) return;
  watchXConnection();
  XWatch& w = xwatch();
  // SDL's own error handler (it puts the display modes back, then calls Xlib's, which exits)
  // stays behind ours for the time no close is set.
  XErrorHandler before = XSetErrorHandler(onXRequestFailed);
  if (before != onXRequestFailed) w.previousError = before;
}

void watchXWindow(SDL_Window* window) {
  XWatch& w = xwatch();
  w.window = 0;
  if (!window || !onX11()) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    w.window = info.info.x11.window;
}

bool wantsXEvents() { return onX11(); }

void noticeXEvent(const SDL_Event& event) {
  const XWatch& w = xwatch();
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || !w.lost || w.window == 0) return;
  const SDL_SysWMmsg& m = *event.syswm.msg;
  if (m.subsystem != SDL_SYSWM_X11 || m.msg.x11.event.type != DestroyNotify) return;
  const XDestroyWindowEvent& gone = m.msg.x11.event.xdestroywindow;
  if (gone.window != w.window) return;
  char which[40];
  std::snprintf(which, sizeof which, " (window 0x%lx)", gone.window);
  endOnXLoss(std::string("the window was destroyed from outside") + which);
}

void onXDisplayLost(DisplayLostFn lost) { xwatch().lost = std::move(lost); }

}  // namespace plat
