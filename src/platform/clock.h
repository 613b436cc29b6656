// Time as the engine reads it: a monotonic millisecond count for the frame timer, and the
// local time of day for what the game shows and seeds.
#pragma once

#include <cstdint>

namespace plat {

struct LocalTime {
  int year = 1899, month = 12, day = 30;  // the calendar day
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start; never goes back.
  virtual uint64_t monotonicMs() const = 0;
  virtual LocalTime localTime() const = 0;
};

class SystemClock : public Clock {
 public:
  uint64_t monotonicMs() const override;
  LocalTime localTime() const override;
};

// A clock that moves only when told to.
class FakeClock : public Clock {
 public:
  uint64_t monotonicMs() const override { return ms_; }
  LocalTime localTime() const override { return time_; }
  void advance(uint64_t ms) { ms_ += ms; }
  void setLocalTime(const LocalTime& t) { time_ = t; }

 private:
  uint64_t ms_ = 0;
  LocalTime time_;
};

}  // namespace plat
