/*
 * Reads the registered platform clock and frame timer; without them the clock reads 0 and the
 * speed reads 50.
 */
#include "world/ticktime.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/frametimer.h"
#include "platform/registry.h"

namespace eng {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kNormalSpeed = 50.0;

}  // namespace

double tickclockdays() {
  const plat::Clock* clock = plat::services().clock;
  // Floored to whole milliseconds before dividing: 1500.7 ms becomes 1500 / 86,400,000 days.
  return clock ? std::floor(clock->monotonicMs()) / kMsPerDay : 0.0;
}

double tickspeed() {
  const plat::FrameTimer* t = plat::services().timer;
  return t ? t->speed() : kNormalSpeed;
}

void settickspeed(double ticksPerSecond) {
  // The timer runs at least one tick a second.
  if (plat::FrameTimer* t = plat::services().timer) t->setSpeed(std::max(ticksPerSecond, 1.0));
}

}  // namespace eng
