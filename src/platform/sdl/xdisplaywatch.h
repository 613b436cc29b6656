// When SDL's window runs on an X server, Xlib ends the program with exit() as soon as the
// connection breaks (the X server ends, the user logs out) or a request fails (the window was
// destroyed from outside): nothing of the game's close would run, and the exit handlers would
// run with the sound's and the writer's threads still going. The watch takes over both of
// Xlib's handlers: either event runs the game's close, once, and the program then ends at once
// (exit status 1), without going back into Xlib, SDL or the graphics driver, which cannot go on
// with a display that is gone. Only this file's source names Xlib.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace plat {

// The close that runs when the display or the window goes. It runs on the thread whose X call
// found it out (the main thread: only it calls SDL's video functions), from inside that call,
// and must not use the window, its canvas or anything else on that display. `why` says what
// happened, for a console line.
using DisplayLostFn = std::function<void(const std::string& why)>;

// Takes over Xlib's handler of a broken connection. Called before SDL's video opens the
// display: a display that goes while SDL still connects to it takes the game's close as well.
// Xlib's handlers belong to the process, not to a display, so this is harmless on any other
// video driver. They act for this process only: SDL shows an error box from a child process
// (platform/sdl/messagebox.cpp), which inherits them, and there a lost display only ends the
// child.
void watchXConnection();

// Takes over Xlib's handler of a failed request when SDL's video runs on X11; nothing on any
// other video driver. Called each time SDL's video has started (SDL sets its own handler while
// it starts, and puts it back when it stops).
//
// On X11 it also sets the last resort against a graphics driver that crashes on a connection
// the X server has closed (Mesa's GLX reads replies that never came, through XCB, past Xlib): a
// SIGSEGV or SIGBUS that the kernel raised in this process, at an instruction of the driver's
// own libraries (Xlib, XCB, GL, GLX, Mesa's driver), while one of the program's own connections
// to the X server has ended, ends the program as a lost display does, but without the game's
// close, which may not run inside a crash: only what an end without the close does
// (platform/sdl/closesignals.h), with exit status 1. Any other crash (in the engine's own code,
// with the X server there, one sent with kill, one in a child) keeps its default action: it ends
// the program by the signal, with a core where the system keeps one. A handler someone else set
// first (a sanitizer's, a debugger's) stays.
void watchXDisplay();

// Before a frame is drawn: when one of the program's connections to the X server has ended,
// the game's close runs now, from ordinary code, and the program ends; the graphics driver is
// never entered with it. Nothing while the connections answer, or on another video driver.
void checkXConnection();

// The window whose failed requests say that it was destroyed (they name it in the console
// line), and whose destruction by another client is noticed as it happens; null while there is
// none.
void watchXWindow(SDL_Window* window);

// Whether SDL should hand the X server's own events on (SDL_SYSWMEVENT): true on X11, where
// the event that the watched window was destroyed comes only that way.
bool wantsXEvents();

// An event SDL took from the X server: the watched window destroyed by another client runs the
// game's close at once, and the program ends.
void noticeXEvent(const SDL_Event& event);

// Who closes the game when the display or the window goes. Without one, Xlib's handlers (and
// SDL's) do what they did before the watch. The program must ignore SIGPIPE (the program entry
// does): a write to a server that has gone then fails, and Xlib's handler runs; by its default
// the signal would end the program before anything of the close.
void onXDisplayLost(DisplayLostFn lost);

// The close set by onXDisplayLost for `why`, once; then the program ends with status 1, without
// going back. Only on the main thread (the thread that connected to the display), where Xlib's
// handlers and the frame's check run: the game's close is its own code. Called on any other
// thread it only ends the program without the close (platform/sdl/closesignals.h). In a child
// process (SDL's error box) it only ends the child. Without a close set, the program just ends.
[[noreturn]] void closeForLostDisplay(const std::string& why);

// Whether a line of /proc/self/maps ("start-end perms offset dev inode path") maps the address
// as code of the X11 graphics driver: Xlib (libX11), XCB, the GL dispatch and GLX libraries
// (libGL, libGLX, libGLX_mesa …), EGL, Mesa's glapi, Gallium and DRI drivers (…_dri.so). A crash
// handler's: no allocation, no lock.
bool driverCodeLine(const char* line, std::uintptr_t address);

// The number of a display on this machine, as DISPLAY names it (":n", ":n.s", "unix:n",
// "unix:n.s"); -1 for one over the network, or one named otherwise.
int localDisplayNumber(const char* name);

}  // namespace plat
