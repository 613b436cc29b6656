#include "state/dateparts.h"

#include <sys/time.h>

#include <ctime>

#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

int32_t datepartof(int32_t kind, const Localtime& now) {
  if (now.year < 2001) return 0;
  switch (kind) {
    case 1: return now.year;
    case 2: return now.month;
    case 3: return now.day;
    default: return 0;
  }
}

int32_t timepartof(int32_t kind, const Localtime& now) {
  constexpr int64_t lastsecond = 86399;
  int64_t ms = ((int64_t(now.hour) * 60 + now.minute) * 60 + now.second) * 1000 + now.millisecond;
  int64_t s = roundratio(ms, 1000);
  if (s > lastsecond) s = lastsecond;
  if (s < 0) s = 0;
  int64_t hour = s / 3600;
  int64_t minute = s / 60 - hour * 60;
  switch (kind) {
    case 1: return int32_t(hour);
    case 2: return int32_t(minute);
    case 3: return int32_t(s - hour * 3600 - minute * 60);
    default: return 0;
  }
}

Localtime localnow() {
  if (state().localclock) return state().localclock();
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm t{};
  localtime_r(&tv.tv_sec, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
          int32_t(tv.tv_usec / 1000)};
}

int32_t datepart(int32_t kind) { return datepartof(kind, localnow()); }

int32_t timepart(int32_t kind) { return timepartof(kind, localnow()); }

}  // namespace eng
