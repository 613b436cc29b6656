// Xlib's macros (None, Bool, Status, Success …) would leak into every file compiled beside this
// one, so it stays out of the unity batches (CMakeLists.txt).
#include "platform/sdl/xdisplaywatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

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

// The local display's number (":n", ":n.s", "unix:n"), read once before SDL connects; -1 for a
// display over the network or one named otherwise.
int localDisplay = -1;

int localDisplayNumber(const char* name) {
  if (!name) return -1;
  if (std::strncmp(name, "unix:", 5) == 0) name += 4;
  if (name[0] != ':' || name[1] < '0' || name[1] > '9') return -1;
  int n = 0;
  for (const char* p = name + 1; *p >= '0' && *p <= '9' && n < 100000; ++p) n = n * 10 + (*p - '0');
  return n;
}

// Whether the local X server still takes connections, on its abstract socket or its socket
// file: only system calls, so it may run in a signal handler.
bool localServerAnswers(int number) {
  char path[64] = "/tmp/.X11-unix/X";
  char digits[12];
  int count = 0;
  do {
    digits[count++] = char('0' + number % 10);
    number /= 10;
  } while (number > 0 && count < 11);
  size_t at = std::strlen(path);
  while (count > 0) path[at++] = digits[--count];
  path[at] = 0;
  for (bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path, at);
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return true;  // nothing known: not taken for a lost display
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + at);
    const bool answered = connect(probe, reinterpret_cast<sockaddr*>(&address), length) == 0;
    close(probe);
    if (answered) return true;
  }
  return false;
}

// The program's connections to the local X server (SDL's, and any the graphics driver opened
// by then), found by their peer's address once SDL's video has started; read in the handler
// below, so plain data.
constexpr int kMaxXConnections = 8;
int xConnections[kMaxXConnections];
int xConnectionCount = 0;

bool peerIsLocalServer(int fd, int number) {
  sockaddr_un peer{};
  socklen_t length = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
      peer.sun_family != AF_UNIX || length <= offsetof(sockaddr_un, sun_path))
    return false;
  const size_t size = length - offsetof(sockaddr_un, sun_path);
  const std::string path(peer.sun_path + (peer.sun_path[0] == 0 ? 1 : 0), peer.sun_path + size);
  return path.rfind("/tmp/.X11-unix/X" + std::to_string(number), 0) == 0;
}

void findXConnections() {
  xConnectionCount = 0;
  if (localDisplay < 0) return;
  for (int fd = 0; fd < 1024 && xConnectionCount < kMaxXConnections; ++fd)
    if (peerIsLocalServer(fd, localDisplay)) xConnections[xConnectionCount++] = fd;
}

// Whether the server closed one of the connections: it reads as ended (or hung up).
bool xConnectionEnded() {
  for (int i = 0; i < xConnectionCount; ++i) {
    pollfd p{xConnections[i], POLLIN, 0};
    if (poll(&p, 1, 0) != 1) continue;
    if (p.revents & (POLLHUP | POLLERR)) return true;
    char byte;
    if ((p.revents & POLLIN) && recv(xConnections[i], &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
      return true;
  }
  return false;
}

// Mesa's GLX talks to the X server through XCB, past Xlib: a reply that never comes because the
// server has gone is a null pointer there, which some of its paths read. A crash while the local
// X server no longer takes connections is that, and takes the close as Xlib's handler would;
// any other crash keeps its default action, at once (the handler is reset before it runs).
void onCrash(int which) {
  if (xwatch().lost && localDisplay >= 0 &&
      (xConnectionEnded() || !localServerAnswers(localDisplay))) {
    // The close runs where the driver crashed, perhaps while it held a lock the close needs:
    // should it stick there, the alarm's default action ends the program all the same.
    signal(SIGALRM, SIG_DFL);
    alarm(5);
    endOnXLoss("the connection to the X display :" + std::to_string(localDisplay) +
               " broke (the X server ended under the graphics driver)");
  }
  signal(which, SIG_DFL);  // the faulting instruction runs again, and ends the program
}

void crashesOnLostDisplay() {
  for (int which : {SIGSEGV, SIGBUS}) {
    struct sigaction now {};
    if (sigaction(which, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) ||
        now.sa_handler != SIG_DFL)
      continue;  // a handler of someone else's (a sanitizer's, a debugger's) stays
    struct sigaction crash {};
    crash.sa_handler = onCrash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(which, &crash, nullptr);
  }
}

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

void watchXConnection() {
  XWatch& w = xwatch();
  if (w.ioTaken) return;
  localDisplay = localDisplayNumber(std::getenv("DISPLAY"));
  crashesOnLostDisplay();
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
  findXConnections();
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
