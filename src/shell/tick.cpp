#include "shell/tick.h"

#include <algorithm>
#include <string>

#include "input/menu.h"
#include "input/mouse.h"
#include "platform/window.h"
#include "scripting/dispatch.h"
#include "scripting/scheduling.h"
#include "shell/characterloop.h"
#include "shell/gameloader.h"
#include "shell/overlayfades.h"
#include "shell/roomfades.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "state/writebehind.h"
#include "world/animation.h"
#include "world/audio.h"
#include "world/camera.h"
#include "world/cursor.h"
#include "world/editorlink.h"
#include "world/effects.h"
#include "world/texts.h"
#include "world/ticktime.h"

namespace eng {

namespace {

// ---- Loading states --------------------------------------------------------------------------

// The tick only moves the loading states on; the loading screen moves the other two
// ("preloading" to "loading", "loadingdone" to "ingame"). The single-instance lock was taken at
// start-up, so a second copy never gets this far.
void loadingstates() {
  Engine& s = state();
  if (s.gamestate == kPrepreloading) {
    if (s.loadingimage.id == -1 || s.loadingshown) s.gamestate = kPreloading;
  } else if (s.gamestate == kLoading) {
    // The loader repaints between its steps; the ticks of those repaints find "isloading" and
    // end at once, so the load is never entered twice.
    s.gamestate = kIsloading;
    rungameloader();
  }
}

// ---- Steps of this unit ----------------------------------------------------------------------

// A movie wait holds the whole game, the cursor included, until its deadline has passed.
bool moviewait() {
  Engine& s = state();
  if (!s.moviewaitflag) return true;
  if (tickclockdays() <= s.moviewaituntil) return false;
  s.moviewaitflag = false;
  return true;
}

void devgesture() {
  Engine& s = state();
  if (s.devmode) return;
  s.devkeyticks = s.devkeyheld ? s.devkeyticks + 1 : 0;
}

bool notpaused() { return !state().paused; }

// Of a burst of ticks the frame timer runs within one millisecond at normal speed, the first
// three do their work and the rest are skipped; after a skip one tick with a new time is still
// followed by state 1, and only a second one returns to 0.
bool zerotimeguard() {
  Engine& s = state();
  double now = tickclockdays();
  if (now == s.lasttime)
    s.zerotickstate = std::min(s.zerotickstate + 1, 3);
  else
    s.zerotickstate = s.zerotickstate == 3 ? 1 : 0;
  s.lasttime = now;
  return !(s.zerotickstate == 3 && tickspeed() < 51.0);
}

// A room's fade-out leaves 5 when it queued a command, so the command runs four ticks after the
// room became empty; the room-loading command leaves 6, which turns into the fade-in next tick.
void queuedcommandstep() {
  Engine& s = state();
  if (s.queuedcountdown <= 0) return;
  --s.queuedcountdown;
  if (s.queuedcountdown == 1) docommand(s.queuedcommand);
  if (s.queuedcountdown == 5) {
    s.fadestate = kFadeIn;
    s.fadeinstarting = true;
    s.queuedcountdown = 0;
  }
}

// The camera sets the view target; a room fading in is shown there at once.
void camerasteps() {
  camerastep();
  fadeinatplayer();
}

void editorlinkstep() {
  if (state().tickcount == 10) editorlink();
}

void countdown(int32_t& n) {
  if (n > 0) --n;
}

void doubleclickstep() { countdown(state().doubleclickcount); }

bool menuclosed() { return !menuholdsgame(); }

void inputcounters() {
  Engine& s = state();
  for (Rkeyslot& key : s.keytable) {
    if (key.timer == -1) continue;
    if (key.timer > 0) {
      --key.timer;
    } else {
      key.timer = -1;
      key.pressed = 0;
    }
  }
  countdown(s.mouserec.wheelisup);
  countdown(s.mouserec.wheelisdown);
  countdown(s.rowclickdelay);
}

// The mouse handler run again where the mouse last stood in the window (mapping `mousepos`
// back to the window would be a pixel off at scales that are not whole numbers).
void mousemovehere() { mousemoveagain(plat::shiftLeft); }

// When a cutscene has ended, the thing under the mouse gets its mouse event anew, as if the
// mouse had moved to where it stands with the left button held.
void rehover() {
  Engine& s = state();
  if (!s.rehoverdue) return;
  s.rehoverdue = false;
  mousemovehere();
}

// The script sources, with the hover of a cutscene's end between the cutscene and the sources
// after it; a close asked for by that hover stops them.
void scriptsourcesstep() {
  cutscenesources();
  rehover();
  queuedsources();
}

// The animation steps run frame scripts and the end of the frame sequence through the
// interpreter.
void framesequenceandtextsstep() { framesequenceandtexts(docommand); }
void frameanimationsstep() { frameanimations(docommand); }

// The video runs its whole count: the tick that uses up the last of it stops the video (stopavi
// only stops one with ticks left), so a video of n seconds is on screen for n × 50 ticks.
void videostep() {
  Engine& s = state();
  if (s.videoticks <= 0) return;
  if (s.videoticks > 1) {
    --s.videoticks;
    return;
  }
  docommand("stopavi()");
  s.videoticks = 0;  // the count is used up, whatever the command did
}

// ---- The sequence ----------------------------------------------------------------------------

// A step returns false when the rest of the tick is to be skipped.
using Stepfn = bool (*)();

template <void (*F)()>
bool always() {
  F();
  return true;
}

struct Tickstep {
  const char* name;
  Stepfn run;
};

constexpr Tickstep kSteps[] = {
    // The file writer's thread keeps its failures for the main thread to log.
    {"file-write failures", always<reportwritefailures>},
    {"movie wait", moviewait},
    {"developer gesture", always<devgesture>},
    {"cursor animation", always<animatecursor>},
    {"pause", notpaused},
    {"zero-time guard", zerotimeguard},
    {"queued command", always<queuedcommandstep>},
    {"editor link", always<editorlinkstep>},
    {"overlay fades", always<overlayfades>},
    {"double-click countdown", always<doubleclickstep>},
    {"built-in menu", menuclosed},
    {"frame sequence and texts", always<framesequenceandtextsstep>},
    {"particles", always<updateparticles>},
    {"screen effects", always<updatescreeneffects>},
    {"light easing", always<easelights>},
    {"slide and shake", always<slideandshake>},
    {"speech and ducking", always<speechandducking>},
    {"input counters", always<inputcounters>},
    {"dialogue rows", always<dialoguerows>},
    {"script timers", always<scripttimers>},
    {"video", always<videostep>},
    {"script sources", always<scriptsourcesstep>},
    {"music volume", always<musicvolumeandfade>},
    {"text and object movement", always<movetextsandobjects>},
    {"room transitions", always<roomtransitions>},
    {"camera", always<camerasteps>},
    {"characters", always<characterloop>},
    {"frame animations", always<frameanimationsstep>},
};

// One step, with its errors ending that step only: the next step and the next tick still run.
// A step whose error comes back every tick logs it once, and again only after a tick in which
// it ran through or a different error.
bool runstep(const Tickstep& step) {
  auto& lasterrors = state().konsole.steperrors;
  try {
    bool goon = step.run();
    if (!lasterrors.empty()) lasterrors.erase(step.name);
    return goon;
  } catch (const EngineError& e) {
    std::string& last = lasterrors[step.name];
    if (last != e.what()) syslog(std::string("Tick step '") + step.name + "': " + e.what());
    last = e.what();
    return true;
  }
}

}  // namespace

void processgame() {
  Engine& s = state();
  ++s.scriptrun.tick;  // what the command trace records each command's tick by
  if (s.gamestate != kIngame) {
    try {
      loadingstates();
    } catch (const EngineError& e) {
      syslog(std::string("Loading: ") + e.what());
    }
    return;
  }
  for (const Tickstep& step : kSteps) {
    if (!runstep(step)) return;
    // A close asked for by this step leaves "ingame": nothing after it may run.
    if (s.gamestate != kIngame) return;
  }
}

}  // namespace eng
