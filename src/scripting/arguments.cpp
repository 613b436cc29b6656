/*
 * Holds the argument helpers the commands share. numberarg with a base stores it in exprfloat, and
 * rounded in exprint, before evaluating; that is where a relative expression finds its starting
 * value. The one-argument form evaluates against whatever those fields already hold. secondsms
 * parses the seconds, and secondsticks divides its milliseconds by 20.
 */
#include "scripting/arguments.h"

#include "state/errors.h"
#include "state/evalexpr.h"
#include "state/fields.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/substitute.h"

namespace eng {

std::string Cmd::field(int n) const { return fieldof(arg, n); }

std::string Cmd::lowerarg() const { return lowercase(arg); }

std::string namearg(std::string_view field) { return lowercase(substitutevars(field, false)); }

int32_t numberarg(std::string_view text, double base) {
  Engine& s = state();
  s.exprfloat = base;
  s.exprint = round32(base);
  return numberarg(text);
}

int32_t numberarg(std::string_view text) { return strtoint(evalexpr(text)); }

int32_t secondsticks(std::string_view text) {
  // Whole milliseconds, so that halves of a tick round exactly (1.01 s is 50.5 ticks: 50).
  return round32(static_cast<long double>(roundratio(secondsms(text), 20)));
}

int64_t secondsms(std::string_view text) {
  std::string secs = substitutevars(text, true);
  std::size_t p = secs.find_last_of(".,");
  if (p == std::string::npos) return int64_t(strtoint(secs)) * 1000;
  int64_t ms = int64_t(strtoint(std::string_view(secs).substr(0, p))) * 1000;
  int64_t weight = 100;
  // Only the first three decimals count, with weights 100, 10 and 1: "2.3" adds 300 ms, and a
  // fourth digit ends the loop once the weight reaches 0.
  for (std::size_t i = p + 1; i < secs.size() && weight > 0; ++i, weight /= 10) {
    char c = secs[i];
    if (c < '0' || c > '9')
      throw ConversionError("'" + std::string(1, c) + "' is not a valid integer value");
    ms += (c - '0') * weight;
  }
  return ms;
}

int32_t& waitcounter() {
  Engine& s = state();
  if (s.runningfunction) return s.scriptfunctions[s.currentfunction].warten;
  if (s.runningloop1) return s.loop1wait;
  if (s.runningloop2) return s.loop2wait;
  if (s.runningmain) return s.mainwait;
  return s.actionwait;
}

}  // namespace eng
