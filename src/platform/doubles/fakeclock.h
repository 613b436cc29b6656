// A clock that moves only when told to, or when somebody sleeps on it: tests and the headless
// tools step time by hand so that every run sees the same milliseconds.
#pragma once

#include "platform/clock.h"

namespace plat {

class FakeClock : public Clock {
 public:
  explicit FakeClock(double startMs = 0) : ms_(startMs) {}
  double monotonicMs() const override { return ms_; }
  LocalTime localTime() const override { return time_; }
  void sleepMs(double ms) override {
    if (ms > 0) ms_ += ms;
  }
  void advance(double ms) { ms_ += ms; }
  void setLocalTime(const LocalTime& t) { time_ = t; }

 private:
  double ms_;
  LocalTime time_;
};

}  // namespace plat
