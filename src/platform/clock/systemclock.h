// The machine's clock: the monotonic steady clock, the local time of day, a real sleep. Only the
// program entry and what drives the engine from outside src/ make one; the engine reads the clock
// through the registry.
#pragma once

#include "platform/clock.h"

namespace plat {

class SystemClock : public Clock {
 public:
  double monotonicMs() const override;
  LocalTime localTime() const override;
  void sleepMs(double ms) override;
};

}  // namespace plat
