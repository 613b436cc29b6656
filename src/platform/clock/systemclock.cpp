/*
 * Reads the machine's clocks: the steady clock for monotonic milliseconds, the wall clock broken
 * into local calendar fields, and a real thread sleep.
 */
#include "platform/clock/systemclock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace plat {

double SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepMs(double ms) {
  // A zero or negative request returns at once, just as the fake clock ignores one.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

LocalTime SystemClock::localTime() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalTime t;
  // std::tm counts years from 1900 and months from 0, so both are shifted to calendar values.
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return t;
}

}  // namespace plat
