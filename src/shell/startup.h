// Start-up: everything the engine needs before the first frame, in this order: the base
// folders, the game's identity from data/game.nfo, the single-instance lock, the running
// marker, the scratch folder, the save folder with its default slot names, the required data
// files, config.cfg, the number format, and the window layout with letterboxing. The game itself
// is loaded later, by the tick.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window.h"
#include "state/basictypes.h"

namespace eng {

// The window layout for a monitor, a game size and a screen mode (0 full screen, n >= 1 a window
// of n times the game size).
struct windowlayout {
  bool fullscreen = true;
  int32_t clientwidth = 0, clientheight = 0;  // the window's client area
  int32_t left = 0, top = 0;                  // a fixed window's place on the first monitor
  int32_t screenaspect = 0, gameaspect = 0;   // Round(width / height * 100)
  rectangle viewrect;                         // where the game picture lies in the client area
};

windowlayout layoutwindow(int32_t monitorwidth, int32_t monitorheight, int32_t gamewidth,
                          int32_t gameheight, int32_t screenmode);

enum class startupoutcome {
  run,         // go on to the window and the game
  quietend,    // no game here (no game.nfo, or a title that names no folder): end silently
  secondcopy,  // this game already runs: end silently, touching nothing of the first copy's
  terminate,   // error boxes were shown: end without running a tick
};

// How start-up ended, and how to open the window. What start-up finds and decides goes into
// the engine's globals (exefolder, userfolder, tempfolder, gametitle, gamewidth, gameheight,
// vsync, editorlinkon, screenmode, providerid, monitorwidth, monitorheight, screenaspect,
// gameaspect, viewrect, devicefaultshown).
struct startupresult {
  startupoutcome outcome = startupoutcome::quietend;
  std::string caption;       // the title as game.nfo has it (system code page), for the window
  plat::WindowSetup window;  // how to open the window
};

// The start-up sequence, on the services of the registry (folders, lock, boxes, clock, random
// source, window and, last, sound). Never throws: a failure shows an error box and gives
// terminate.
startupresult FormCreate();

// The title as a folder and lock name: without the characters no file name may hold ("*/:<>?\|
// and the double quote) and without control characters. Empty when nothing usable is left:
// a title of only dots and blanks would name the temporary folder itself or its parent.
std::string foldertitle(const std::string& title);

// The text without control characters (U+0000..U+001F, U+007F..U+009F).
std::string withoutcontrols(const std::string& text);

}  // namespace eng
