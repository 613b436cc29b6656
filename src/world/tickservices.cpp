#include "world/tickservices.h"

#include <chrono>

#include "platform/frametimer.h"

namespace eng {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kNormalSpeed = 50.0;

tickservices& current() {
  static tickservices hooks;
  return hooks;
}

uint64_t steadyms() {
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

tickservices& tickhooks() { return current(); }

void resettickhooks() { current() = tickservices{}; }

double tickclockdays() {
  const tickservices& h = current();
  return double(h.clockms ? h.clockms() : steadyms()) / kMsPerDay;
}

double tickspeed() {
  const tickservices& h = current();
  return h.timer ? h.timer->speed() : kNormalSpeed;
}

void settickspeed(double ticksPerSecond) {
  if (plat::FrameTimer* t = current().timer) t->setSpeed(ticksPerSecond);
}

}  // namespace eng
