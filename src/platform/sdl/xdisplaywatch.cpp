// Xlib's macros (None, Bool, Status, Success …) would leak into every file compiled beside this
// one, so it stays out of the unity batches (CMakeLists.txt).
#include "platform/sdl/xdisplaywatch.h"

#include "platform/sdl/closesignals.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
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

// The thread that connects to the display: the main thread, the only one that calls SDL's video.
pthread_t watchingThread;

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

// A crash handler's own parse of a hexadecimal number; `at` moves past it.
std::uintptr_t hexAt(const char*& at) {
  std::uintptr_t n = 0;
  for (;; ++at) {
    const char c = *at;
    if (c >= '0' && c <= '9')
      n = n * 16 + std::uintptr_t(c - '0');
    else if (c >= 'a' && c <= 'f')
      n = n * 16 + std::uintptr_t(c - 'a' + 10);
    else
      return n;
  }
}

// Whether the instruction at the address belongs to the X11 graphics driver, read from the
// process's own map as it is now (the driver's libraries are loaded while SDL makes the window,
// inside the very call that may fault) with system calls only. False when that cannot be told.
bool inDriverCode(std::uintptr_t address) {
  const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return false;
  char text[4096];
  std::size_t held = 0;
  bool found = false;
  for (ssize_t got; !found && (got = read(maps, text + held, sizeof text - 1 - held)) > 0;) {
    held += std::size_t(got);
    text[held] = 0;
    char* line = text;
    for (char* end; !found && (end = std::strchr(line, '\n')); line = end + 1) {
      *end = 0;
      found = driverCodeLine(line, address);
    }
    held = std::size_t(text + held - line);
    std::memmove(text, line, held);
    if (held == sizeof text - 1) held = 0;  // a line longer than the buffer: no library's
  }
  close(maps);
  return found;
}

std::uintptr_t faultingInstruction(const void* context) {
  const auto* c = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return std::uintptr_t(c->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return std::uintptr_t(c->uc_mcontext.pc);
#else
  (void)c;
  return 0;  // not told: no library's
#endif
}

// Whether a close for a lost display is set (onXDisplayLost), for the crash handler.
std::atomic<bool> closesOnLoss{false};

// Mesa's GLX talks to the X server through XCB, past Xlib: a reply that never comes because the
// server has gone is a null pointer there, which some of its paths read. The frame looks at the
// connections before it draws (checkXConnection), but the driver also talks to the server while
// SDL makes the window, and the server may go between that look and the driver's next reply
// (measured, the X server killed 0.02 to 2 s after the start, 80 runs: without this handler 2
// ended by a SIGSEGV inside libGLX_mesa, leaving the marker and the scratch folder; with it 5
// ended here, with status 1 and nothing left). So a
// fault the kernel raised in this process, inside the driver's code, while one of the program's
// own connections to the X server has ended, is that: the program ends as a lost display does,
// without the game's close (only the steps an end without it takes, endWithoutClose). Any other
// crash returns to the fault at its default action (the handler is reset on entry): it ends the
// program by the signal, with a core where the system keeps one; one sent with kill is sent
// again.
void onCrash(int which, siginfo_t* info, void* context) {
  if (info && info->si_code > 0 && inWatchingProcess() && closesOnLoss.load() &&
      xConnectionEnded() && inDriverCode(faultingInstruction(context)))
    endWithoutClose("the X server ended under the graphics driver", 1);
  if (!info || info->si_code <= 0) raise(which);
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
    crash.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigaction(which, &crash, nullptr);
  }
}

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

bool driverCodeLine(const char* line, std::uintptr_t address) {
  const char* at = line;
  const std::uintptr_t start = hexAt(at);
  if (*at++ != '-') return false;
  const std::uintptr_t end = hexAt(at);
  if (address < start || address >= end || std::strlen(at) < 4 || at[3] != 'x') return false;
  const char* slash = std::strrchr(at, '/');
  if (!slash) return false;
  const char* name = slash + 1;
  for (const char* prefix : {"libX11", "libxcb", "libGL", "libEGL", "libglapi", "libgallium"})
    if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
  return std::strstr(name, "_dri.so") != nullptr;
}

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
  // The game's close is the main thread's own code; on any other thread the program only ends.
  if (!pthread_equal(pthread_self(), watchingThread)) endWithoutClose(why.c_str(), 1);
  // Once: a failure inside the close itself ends the program at once.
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
  watchingThread = pthread_self();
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
  closesOnLoss.store(bool(lost));
  xwatch().lost = std::move(lost);
}

}  // namespace plat
