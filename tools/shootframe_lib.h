// shootframe: a game run on the real OpenGL renderer in a window nobody looks at, for a set
// number of ticks, and the window's picture written out as a PNG. The engine is wired as the
// program wires it (connectservices, an SDL window, the frame timer), with a fake clock under
// the timer so that a run of N ticks gives the same picture every time, the null sound system,
// and a documents and scratch folder of its own, never the user's.
//
// Without an X display (DISPLAY not set, or naming no server that answers) it runs on SDL's
// offscreen driver, which still gives OpenGL through Mesa's EGL; a video driver named by
// SDL_VIDEODRIVER is taken as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace shootframe {

struct Options {
  std::filesystem::path program;  // the folder that holds data/
  int ticks = 0;                  // ticks to run from the point below
  std::filesystem::path output;   // the PNG to write; nothing is written when empty
  // When not empty: loadroom(room) is run once the game is in play and its start cutscene is
  // over (or has run for `maxcutsceneticks`); the ticks are counted from that command on.
  std::string room;
  // When not empty: this script command is run once the start cutscene is over (after the
  // loadroom of `room`); the ticks are counted from then.
  std::string command;
  // Keys (virtual-key codes) pressed and released one after another once the start cutscene
  // is over (after `room` and `command`), as the window gives them: Esc opens the menu.
  std::vector<int> keys;
  // The window: the game's size times this; 0 is full screen on the first monitor.
  int screenmode = 1;
  // Counts the ticks from the moment the loading picture has faded in, not from play.
  bool loadingscreen = false;
  // How long start-up may take before the run is given up, in frames (10 ms of game time each).
  int maxstartframes = 20000;
  int maxcutsceneticks = 3000;
};

struct Shot {
  bool ok = false;
  std::string error;          // why there is no picture, when !ok
  int width = 0, height = 0;  // of the window's drawing area
  // Row-major ARGB, width × height, opaque: the window shows the colours of its surface, never
  // its alpha.
  std::vector<uint32_t> pixels;
  std::string gamestate;              // where the game stood when the picture was taken
  unsigned long long ticks = 0;       // ticks run in all
  unsigned long long counted = 0;     // ticks run from the point the count starts
  std::vector<std::string> messages;  // error boxes the engine raised, as "caption: text"
  std::vector<std::string> console;   // the engine's console at the end
};

// Runs the game and takes its picture; writes the PNG when an output is given. Never throws:
// every failure (no display, no OpenGL, a game that does not start or reach play, a file that
// cannot be written) comes back in `error`.
Shot shoot(const Options& options);

// The PNG of a picture of row-major ARGB pixels; empty when the size does not match.
std::string encodepng(int width, int height, const std::vector<uint32_t>& argb);

}  // namespace shootframe
