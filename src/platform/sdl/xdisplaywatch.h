// When SDL's window runs on an X server, Xlib ends the program with exit() as soon as the
// connection breaks (the X server ends, the user logs out) or a request fails (the window was
// destroyed from outside): nothing of the game's close would run, and the exit handlers would
// run with the sound's and the writer's threads still going. The watch takes over both of
// Xlib's handlers: either event runs the game's close, once, and the program then ends at once
// (exit status 1), without going back into Xlib, SDL or the graphics driver, which cannot go on
// with a display that is gone. Only this file's source names Xlib.
#pragma once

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
// video driver.
void watchXConnection();

// Takes over Xlib's handler of a failed request when SDL's video runs on X11; nothing on any
// other video driver. Called each time SDL's video has started (SDL sets its own handler while
// it starts, and puts it back when it stops).
void watchXDisplay();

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

}  // namespace plat
