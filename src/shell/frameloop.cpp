#include "shell/frameloop.h"

#include <string>

#include "platform/closewatch.h"
#include "platform/frametimer.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "render/frame.h"
#include "shell/graphicsdevice.h"
#include "shell/shutdown.h"
#include "shell/tick.h"
#include "shell/windowevents.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"

namespace eng {

namespace {

void runticks() {
  plat::FrameTimer* timer = plat::services().timer;
  if (timer) timer->process(processtick);
}

}  // namespace

void TimerEvent() {
  Rruntime& svc = state().runtime;
  Engine& st = state();
  // The main thread moves on: a close request is not stuck while frames (and the loader's
  // repaints between its steps) come.
  if (plat::CloseWatch* watch = plat::services().closewatch) watch->moved();
  // A display gone from under the window closes the game here, from ordinary code, before the
  // device or the frame enters the graphics driver with a connection that has ended.
  if (plat::Window* window = plat::services().window) window->checkDisplay();
  if (!connectdevice()) return;
  if (svc.devicefault) {
    if (!st.devicefaultshown) devicefailed();
    st.devicefaultshown = true;
    return;
  }
  if (!plat::services().canvas) return;
  // A repaint from inside a tick (the loader): the window must keep answering the desktop,
  // but its events wait until the tick is over.
  if (svc.tickdepth > 0) holdwindowevents();
  // An error while drawing ends the frame only: the ticks still run.
  if (!st.cutmode.jumpover) drawframe();
  runticks();
  st.frameparity = 1 - st.frameparity;
}

bool messagelooppass(plat::FrameTimer& timer) {
  const Rruntime& run = state().runtime;
  if (!run.closeaccepted) pumpwindowevents();
  if (!run.closeaccepted) timer.idle(TimerEvent);
  // A close asked for while the game loaded: carried out as soon as it plays.
  if (!run.closeaccepted) closeifwaiting();
  if (!run.closeaccepted) return true;
  carryoutclose();
  return false;
}

void processtick() {
  Rruntime& svc = state().runtime;
  Engine& st = state();
  st.tickcount = st.tickcount >= 49 ? 0 : st.tickcount + 1;
  ++svc.tickstotal;
  struct depth {
    int& d;
    explicit depth(int& x) : d(x) { ++d; }
    ~depth() { --d; }
  } nested(svc.tickdepth);
  try {
    processgame();
  } catch (const EngineError& e) {
    syslog(std::string("Tick: ") + e.what());
  }
}

}  // namespace eng
