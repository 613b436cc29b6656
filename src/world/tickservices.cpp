#include "world/tickservices.h"

#include <chrono>
#include <cmath>

#include "input/mouse.h"
#include "platform/frametimer.h"
#include "platform/window.h"
#include "shell/gameloader.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/services.h"

namespace eng {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kNormalSpeed = 50.0;

uint64_t timerms() {
  if (const plat::FrameTimer* t = services().timer) return uint64_t(std::floor(t->now()));
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The window position that shows game pixel `mousepos`, the inverse of what the mouse handler
// does with a window position.
void mousemovehere() {
  const Engine& s = state();
  if (s.gamewidth <= 0 || s.gameheight <= 0) return;
  const rectangle& v = s.viewrect;
  int32_t x = v.Left + round32((long double)s.mousepos.X * (v.Right - v.Left) / s.gamewidth);
  int32_t y = v.Top + round32((long double)s.mousepos.Y * (v.Bottom - v.Top) / s.gameheight);
  mousemove(plat::shiftLeft, x, y);
}

tickservices defaults() {
  tickservices h;
  h.loadgamedata = rungameloader;
  h.rehover = mousemovehere;
  return h;
}

tickservices& current() {
  static tickservices hooks = defaults();
  return hooks;
}

}  // namespace

tickservices& tickhooks() { return current(); }

void resettickhooks() { current() = defaults(); }

double tickclockdays() {
  const tickservices& h = current();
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
