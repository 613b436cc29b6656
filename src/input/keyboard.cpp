#include "input/keyboard.h"

#include "input/console.h"
#include "input/keycodes.h"
#include "input/menu.h"
#include "input/textentry.h"
#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/silence.h"
#include "state/statenames.h"
#include "state/walkwaits.h"
#include "world/roomload.h"

namespace eng {

namespace {

constexpr int32_t kNextpage = 78;   // "N"
constexpr int32_t kFirstview = 49;  // "1"; "2" and "3" follow
constexpr double kFastest = 3.0;
constexpr double kSlowest = 1.0;
constexpr double kSpeedstep = 0.1;

// Numpad plus and minus step the game speed between normal and three times as fast.
void gamespeedkeys(int32_t key) {
  double& speed = state().gamespeed;
  if (key == kNumpadplus && speed < kFastest) speed += kSpeedstep;
  if (key == kNumpadminus && speed > kSlowest) speed -= kSpeedstep;
}

// Esc in a cutscene runs it to its end without drawing it, and silences what it says. Not while
// a load waits for the room's fade-out (a restart's): the skip would run the start scene over the
// old game before the load, and the room change it keeps for its end would be dropped for the
// waiting load, so that the new game would come without its room; the scene is skipped once it
// runs. The wait it ends may be one for a walk: the walker's flag goes with it.
void skipcutscene() {
  Engine& s = state();
  if (loadwaiting()) return;
  s.actionwait = 0;
  forgetwalkwaits(&Rroomchar::dowait);
  s.cutmode.jumpover = true;
  silenceall();
}

// The key table the scripts test: a key goes pressed and held once, and the keyboard repeating
// it while it is held sets nothing again until it is released.
void intotable(int32_t key) {
  if (key == kDeveloperkey || key < 0 || key > 255) return;
  Rkeyslot& k = state().keytable[key];
  if (!k.held) k = {1, 1, 10};
}

void debugpagekeys(int32_t key) {
  Engine& s = state();
  if (key == kNextpage) s.debugpage = s.debugmore ? s.debugpage + 1 : 1;
  if (key >= kFirstview && key <= kFirstview + 2) {
    s.debugview = key - kFirstview + 1;
    s.debugpage = 1;
  }
}

}  // namespace

void keydown(int32_t key) {
  Engine& s = state();
  if (!ingame()) return;
  // The console goes over a text entry as over everything else: in developer mode the developer
  // key opens it there too, and while it is open it takes the keys as it takes the characters,
  // so a line typed at it runs, whatever the game shows.
  const bool devkey = key == kDeveloperkey && s.devmode;
  if (s.entertext.active && !s.konsole.active && !devkey) return textentrykey(key);
  s.runtime.consolekeytyping = devkey || (key == kEsc && s.konsole.active);
  if (s.devmode) gamespeedkeys(key);
  if (key == kDeveloperkey) {
    if (!s.devmode)
      s.devkeyheld = true;
    else if (s.konsole.active)
      closeconsole(true);
    else
      openconsole();
  }
  if (key == kEsc && s.konsole.active) return closeconsole(false);
  if (key == kEsc) {
    if (s.cutmode.incutscene)
      skipcutscene();
    else
      menuesc();
  }
  if (s.konsole.active) return konsolekey(key);
  if (key == kEsc) {
    if (s.videoticks > 0) docommand("stopavi()");
    s.moviewaitflag = false;
  }
  intotable(key);
}

void keyup(int32_t key) {
  Engine& s = state();
  if (!ingame()) return;
  if (key == kDeveloperkey || key == kEsc) s.runtime.consolekeytyping = false;
  if (!s.devmode && key == kDeveloperkey) {
    if (s.devkeyticks > kDevelopergesture) {
      s.devmode = true;
      s.devkeyticks = 0;
    }
    s.devkeyheld = false;
  }
  if (s.devmode && key == kF11) s.debuginfo = !s.debuginfo;
  if (s.devmode && key == kPause) s.paused = !s.paused;
  if (s.debuginfo) debugpagekeys(key);
  if (key != kDeveloperkey && key >= 0 && key <= 255) s.keytable[key].held = 0;
}

void keypress(char32_t character) {
  Engine& s = state();
  if (!ingame()) return;
  if (s.runtime.consolekeytyping) {
    s.runtime.consolekeytyping = false;
    return;
  }
  if (s.konsole.active) return konsolechar(character);
  if (s.entertext.active) return textentrychar(character);
  menuchar(character);
}

}  // namespace eng
