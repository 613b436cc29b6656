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

namespace plat {

// The close that runs when the display or the window goes. It runs on the thread whose X call
// found it out (the main thread: only it calls SDL's video functions), from inside that call,
// and must not use the window, its canvas or anything else on that display. `why` says what
// happened, for a console line.
using DisplayLostFn = std::function<void(const std::string& why)>;

// Takes over Xlib's handlers when SDL's video runs on X11; nothing on any other video driver.
// Called each time SDL's video has started (SDL puts its own error handler back when it stops).
void watchXDisplay();

// The window whose failed requests say that it was destroyed (they name it in the console
// line); null while there is none.
void watchXWindow(SDL_Window* window);

// Who closes the game when the display or the window goes. Without one, Xlib's handlers (and
// SDL's) do what they did before the watch. With one, SIGPIPE is ignored (unless the program
// handles it already): a write to a server that has gone fails, and Xlib's handler runs.
void onXDisplayLost(DisplayLostFn lost);

}  // namespace plat
