// Time as the engine reads it: a monotonic millisecond count for the frame timer and the game
// logic, the local time of day for what the game shows and seeds, and a sleep for the idle loop.
// There is one clock in a run: everything that measures time reads this one.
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
  // Milliseconds (with their fraction) from an arbitrary start; never goes back.
  virtual double monotonicMs() const = 0;
  virtual LocalTime localTime() const = 0;
  // Gives the time away: the real clock sleeps, a fake one moves on by it.
  virtual void sleepMs(double ms) = 0;
};

}  // namespace plat
