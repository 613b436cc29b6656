// The frame loop's and the graphics device's own bookkeeping. None of it belongs to a game or a
// save game, but like every other global of the engine it lives in the one state, as plain data:
// the platform objects themselves (window, canvas, timer) are reached through the registry.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/bmfont.h"
#include "platform/window.h"
#include "state/basictypes.h"
#include "state/scriptrecords.h"

namespace eng {

// Which render-target runs exist on the current device. The runs that only screen effects use
// are made the first time something needs them, so a game without effects never pays for them.
enum class targetrun {
  frame,
  overlay,
  noise,
  colornoise,
  scanline,
  blur1,
  blur2,
  blur3,
  snapshot,
  effect,
  fade,
  fxmask,
  fxscreen1,
  fxscreen2,
  fxscreen3,
  fxlayer1,
  fxlayer2,
  fxlayer3,
};
inline constexpr int targetruncount = 18;

// A restart not carried out yet: from the restart until its start scene reads its first line,
// and the scripts as the restart found them (it begins the start scene at once, before its
// restart point is read). A load of another slot asked meanwhile takes the whole restart's place
// and puts these back.
struct Rwaitingrestart {
  bool waiting = false;
  bool pointread = false;  // the restart point is read: the start scene may read its first line
  Rcutmode cutmode;
  bool cuthidemouse = false;
  stringlist actionqueue;
  int32_t actioncolumn = 1;  // cursorcolumns of the action queue's reader
  int32_t loop1column = 1;   // and of the first room loop's
  int32_t actionwait = 0;
};

struct Rruntime {
  // ---- Graphics device -----------------------------------------------------------------------
  bool devicefault = false;            // the device could not start
  std::vector<plat::BmFont> fontlist;  // the system font is systemfontindex
  std::vector<bool> targetsmade = std::vector<bool>(targetruncount, false);
  std::string systemversion = "0.0";  // "major.minor" of the system, for the device-failure box
  std::string userlocale;             // the user's language (LC_ALL, LC_CTYPE or LANG)
  bool effecttexturesdue = false;     // the loader asks for the noise and scan-line textures
  bool fadesnapshotdue = false;       // a room change asks for the last frame to blend from
  int32_t videotarget = -1;           // the playing video's picture, -1 when none is made
  bool videoshown = false;            // a picture of the playing video is in videotarget

  // ---- Loop bookkeeping ----------------------------------------------------------------------
  int tickdepth = 0;                         // ticks running now (a loader repaint nests)
  unsigned long long tickstotal = 0;         // ticks run since the state was made
  std::deque<plat::WindowEvent> heldevents;  // taken from the window during a nested repaint
  bool closeaccepted = false;                // the window is to close: the loop ends
  bool closewaiting = false;                 // a close asked while the game loaded, kept
  bool closecarriedout = false;              // the close's release has been done
  std::string lastframeerror;                // logged once while it repeats

  // ---- Mouse ---------------------------------------------------------------------------------
  point mousewindowpos;           // the window pixel of the last mouse move
  bool mousewindowknown = false;  // the mouse has moved over the window

  // ---- Keyboard ------------------------------------------------------------------------------
  // A key the console took went down (the developer key in developer mode, Esc closing the
  // console): the character it types, whatever the layout makes it, goes nowhere.
  bool consolekeytyping = false;

  // ---- Built-in menu -------------------------------------------------------------------------
  bool menupausedsound = false;  // the menu holds the sound output; it lets it go when it closes

  // ---- Loads -----------------------------------------------------------------------------------
  Rwaitingrestart restartwait;  // ended when the start scene reads its first line, or taken over
};

}  // namespace eng
