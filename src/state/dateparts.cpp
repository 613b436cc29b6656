/*
 * Picks single date or time parts from a Localtime; datepart and timepart read the registered
 * clock through localnow, while datepartof and timepartof take any given time.
 */
#include "state/dateparts.h"

#include "platform/clock.h"
#include "platform/registry.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

int32_t datepartof(int32_t kind, const Localtime& now) {
  if (now.year < 2001) return 0;
  switch (kind) {
    case 1:
      return now.year;
    case 2:
      return now.month;
    case 3:
      return now.day;
    default:
      return 0;
  }
}

int32_t timepartof(int32_t kind, const Localtime& now) {
  constexpr int64_t lastsecond = 86399;
  int64_t ms = ((int64_t(now.hour) * 60 + now.minute) * 60 + now.second) * 1000 + now.millisecond;
  int64_t s = roundratio(ms, 1000);
  // Example: 23:59:59.600 is 86399600 ms, which rounds to 86400 s; the clamp keeps it at 86399, so
  // the time reads 23:59:59.
  if (s > lastsecond) s = lastsecond;
  if (s < 0) s = 0;
  int64_t hour = s / 3600;
  // Example: s = 3725 gives hour 1, minute 62 - 60 = 2, and second 3725 - 3600 - 120 = 5.
  int64_t minute = s / 60 - hour * 60;
  switch (kind) {
    case 1:
      return int32_t(hour);
    case 2:
      return int32_t(minute);
    case 3:
      return int32_t(s - hour * 3600 - minute * 60);
    default:
      return 0;
  }
}

// The run's clock; with none registered, the day the calendar starts, which shows as zeros.
Localtime localnow() {
  plat::LocalTime t;
  if (const plat::Clock* clock = plat::services().clock) t = clock->localTime();
  return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond};
}

int32_t datepart(int32_t kind) { return datepartof(kind, localnow()); }

int32_t timepart(int32_t kind) { return timepartof(kind, localnow()); }

}  // namespace eng
