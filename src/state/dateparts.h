// Date and time parts for the references [year], [month], [day], [hour], [minute], [second].
#pragma once

#include <cstdint>

namespace eng {

// A local date and time as the clock gives it.
struct Localtime {
  int32_t year, month, day;
  int32_t hour, minute, second, millisecond;
};

// Kind 1 year, 2 month, 3 day; any other kind 0. Dates before 2001 give 0 (the clock is wrong).
int32_t datepartof(int32_t kind, const Localtime& now);
// Kind 1 hour, 2 minute, 3 second, from the seconds since midnight rounded half to even; the
// last half second of the day stays 23:59:59 rather than becoming hour 24. Other kinds 0.
int32_t timepartof(int32_t kind, const Localtime& now);

// The local time now: the clock the state holds when one is set (tests, the platform layer),
// else the system's.
Localtime localnow();
// The same parts of the local time now.
int32_t datepart(int32_t kind);
int32_t timepart(int32_t kind);

}  // namespace eng
