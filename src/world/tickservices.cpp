/*
 * Keeps one process-wide tickservices, built from the defaults (the game loader and mousemovehere)
 * on first use. Tests can overwrite it through tickhooks and restore it with resettickhooks.
 * tickclockdays reads the clockms hook first, then the frame timer, then the steady clock.
 */
#include "world/tickservices.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "input/mouse.h"
#include "platform/frametimer.h"
#include "platform/window.h"
#include "shell/gameloader.h"
#include "state/mainvars.h"
#include "state/services.h"
#include "state/viewmapping.h"

namespace eng {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kNormalSpeed = 50.0;

uint64_t timerms() {
  // The frame timer's milliseconds are floored to whole ones.
  if (const plat::FrameTimer* t = services().timer) return uint64_t(std::floor(t->now()));
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The mouse handler run where the mouse stands, at the window position that shows `mousepos`.
void mousemovehere() {
  // Nothing runs when `mousepos` maps to no window position.
  if (std::optional<point> at = gametowindow(state().mousepos))
    mousemove(plat::shiftLeft, at->X, at->Y);
}

tickservices defaults() {
  tickservices h;
  h.loadgamedata = rungameloader;
  h.rehover = mousemovehere;
  return h;
}

tickservices& current() {
  // A function-local static is initialised once, on the first call.
  static tickservices hooks = defaults();
  return hooks;
}

}  // namespace

tickservices& tickhooks() { return current(); }

void resettickhooks() { current() = defaults(); }

double tickclockdays() {
  const tickservices& h = current();
  // 43,200,000 ms divided by 86,400,000 gives 0.5 days.
  return double(h.clockms ? h.clockms() : timerms()) / kMsPerDay;
}

double tickspeed() {
  const plat::FrameTimer* t = services().timer;
  return t ? t->speed() : kNormalSpeed;
}

void settickspeed(double ticksPerSecond) {
  if (plat::FrameTimer* t = services().timer) t->setSpeed(ticksPerSecond);
}

}  // namespace eng
