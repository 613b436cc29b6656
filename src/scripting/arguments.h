// What every command shares: the argument conventions (fields, names, numbers relative to a
// base, seconds turned into ticks).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// One command being run: its text, what the dispatch made of it and how it must run.
struct Cmd {
  std::string_view text;  // as written
  std::string lower;      // the whole command lower-cased
  std::string arg;        // between the first "(" and the next ")", trimmed, case as written
  std::string_view name;  // the command table's name that matched
  bool instant = false;   // a cutscene is being skipped: put the end state in place at once

  // Field n (from 1) of the argument text; empty when missing.
  std::string field(int n) const;
  // The whole argument text lower-cased.
  std::string lowerarg() const;
};

// A name argument: references substituted, then lower-cased.
std::string namearg(std::string_view field);
// A number argument: evaluated; a leading operator makes it relative to `base`.
int32_t numberarg(std::string_view text, double base);
// A number argument that names no base: relative to whatever the last command left.
int32_t numberarg(std::string_view text);
// Seconds (references substituted with real values; "," or "." before up to three decimals)
// as ticks of 1/50 s, rounded half to even on whole milliseconds: "0.5" 25, "2,3" 115,
// "1.2345" 62. A piece that is no number raises ConversionError.
int32_t secondsticks(std::string_view text);
// The same seconds as whole milliseconds, not rounded to ticks: "1,51" 1510.
int64_t secondsms(std::string_view text);

// The wait counter of the source the running command comes from: the running function's, the
// loops', the main script's, else (cutscenes, clicks, enter and exit blocks) the action queue's.
int32_t& waitcounter();

}  // namespace eng
