// Xlib's macros (None, Bool, Status, Success …) would leak into every file compiled beside this
// one, so it stays out of the unity batches (CMakeLists.txt).
#include "platform/sdl/xdisplaywatch.h"

#include "platform/sdl/closesignals.h"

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

// The process that set the watch: a child forked from it (SDL's error box) closes nothing.
std::atomic<pid_t> watchingProcess{0};

bool inWatchingProcess() {
  const pid_t watching = watchingProcess.load();
  return watching != 0 && getpid() == watching;
}

std::atomic<bool> xlostClosed{false};

int onXConnectionBroken(Display* display) {
  const XWatch& w = xwatch();
  if (!w.lost) {
    if (w.previousIO) return w.previousIO(display);
    return 0;  // Xlib exits next
  }
  const char* name = display ? DisplayString(display) : nullptr;
  closeForLostDisplay(std::string("the connection to the X display ") +
                      (name && *name ? name : "") +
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
  closeForLostDisplay(windowGone ? "the window was destroyed from outside: " + text
                                 : "the X server refused a request: " + text);
}

// The local display's number (":n", ":n.s", "unix:n"), read once before SDL connects; -1 for a
// display over the network or one named otherwise.
int localDisplay = -1;

// The program's connections to the local X server (SDL's, and any the graphics driver opened
// by then), found by their peer's address once SDL's video has started; read in the handler
// below, so plain data.
constexpr int kMaxXConnections = 8;
int xConnections[kMaxXConnections];
std::atomic<int> xConnectionCount{0};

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
  xConnectionCount = 0;  // a handler on another thread sees none until the list is whole
  if (localDisplay < 0) return;
  int found = 0;
  for (int fd = 0; fd < 1024 && found < kMaxXConnections; ++fd)
    if (peerIsLocalServer(fd, localDisplay)) xConnections[found++] = fd;
  xConnectionCount = found;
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

void writeStderr(const char* text) {
  const ssize_t ignored = write(2, text, std::strlen(text));
  (void)ignored;
}

// The crash's default action: a fault the kernel raised comes again as soon as the handler
// returns, now at the default; one sent (with kill) is sent again.
void crashAsBefore(int which, const siginfo_t* info) {
  signal(which, SIG_DFL);
  if (!info || info->si_code <= 0) raise(which);
}

// Mesa's GLX talks to the X server through XCB, past Xlib: a reply that never comes because the
// server has gone is a null pointer there, which some of its paths read. The frame looks at the
// connections before it draws (checkXConnection), but the server may still go between that look
// and the driver's next reply. So a fault the kernel raised here, in this process, while one of
// the program's own connections to the X server has ended, is that, and takes the close as Xlib's
// handler would; nothing else does.
void onCrash(int which, siginfo_t* info, void*) {
  if (closeHeldHere()) {
    writeStderr(which == SIGBUS ? "The game's close crashed (SIGBUS) and ends unfinished\n"
                                : "The game's close crashed (SIGSEGV) and ends unfinished\n");
    crashAsBefore(which, info);
    return;
  }
  if (inWatchingProcess() && info && info->si_code > 0 && xwatch().lost && xConnectionEnded()) {
    // The close runs where the driver crashed, perhaps while it held a lock the close needs:
    // should it stick there, the alarm's default action ends the program all the same.
    signal(SIGALRM, SIG_DFL);
    alarm(5);
    closeForLostDisplay("the connection to the X display :" + std::to_string(localDisplay) +
                        " broke (the X server ended under the graphics driver)");
  }
  crashAsBefore(which, info);
}

void crashesOnLostDisplay() {
  for (int which : {SIGSEGV, SIGBUS}) {
    struct sigaction now {};
    if (sigaction(which, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) ||
        now.sa_handler != SIG_DFL)
      continue;  // ours already, or a handler of someone else's (a sanitizer's, a debugger's)
    struct sigaction crash {};
    crash.sa_sigaction = onCrash;
    sigemptyset(&crash.sa_mask);
    // A crash inside the close comes back to the handler, which says so.
    crash.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(which, &crash, nullptr);
  }
}

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

int localDisplayNumber(const char* name) {
  if (!name) return -1;
  if (std::strncmp(name, "unix:", 5) == 0) name += 4;
  if (name[0] != ':' || name[1] < '0' || name[1] > '9') return -1;
  int n = 0;
  for (const char* p = name + 1; *p >= '0' && *p <= '9' && n < 100000; ++p) n = n * 10 + (*p - '0');
  return n;
}

void closeForLostDisplay(const std::string& why) {
  // SDL's error box, in a child process with this one's handlers: only the box ends.
  if (!inWatchingProcess()) _exit(1);
  // A second caller waits here for the first, which ends the program.
  beginClose();
  if (!xlostClosed.exchange(true) && xwatch().lost) {
    try {
      xwatch().lost(why);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "The close after \"%s\" failed: %s\n", why.c_str(), e.what());
    } catch (...) {
      std::fprintf(stderr, "The close after \"%s\" failed\n", why.c_str());
    }
  }
  std::fflush(nullptr);
  _exit(1);
}

void watchXConnection() {
  XWatch& w = xwatch();
  if (w.ioTaken) return;
  watchingProcess.store(getpid());
  localDisplay = localDisplayNumber(std::getenv("DISPLAY"));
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
  crashesOnLostDisplay();
}

void checkXConnection() {
  if (xwatch().lost && inWatchingProcess() && xConnectionEnded())
    closeForLostDisplay("the connection to the X display :" + std::to_string(localDisplay) +
                        " broke (the X server ended)");
}

void watchXWindow(SDL_Window* window) {
  XWatch& w = xwatch();
  w.window = 0;
  if (!window || !onX11()) return;
  findXConnections();  // the graphics driver may have connected on its own by now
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
  closeForLostDisplay(std::string("the window was destroyed from outside") + which);
}

void onXDisplayLost(DisplayLostFn lost) {
  if (lost) {
    watchingProcess.store(getpid());
  } else {
    xConnectionCount = 0;  // the display goes with the close: its descriptors may be reused
  }
  xwatch().lost = std::move(lost);
}

}  // namespace plat
