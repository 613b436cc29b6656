// The condition tests a script writes as "if_..." commands.
#pragma once

#include <string_view>

namespace eng {

enum class Outcome {
  neither,  // not a condition (or a test name nobody knows)
  met,
  unmet,
  failed,  // a condition whose arguments did not convert: its body never runs
};

// Tests the lower-cased command `lower` against the 19 conditions. A test may change the state
// as it reads it (a key press or a wheel step is used up, an unknown boolean is created, an
// unknown number variable is warned about once).
Outcome testcondition(std::string_view lower);

// The virtual-key code of a key name ("ESC", "SPACE", "A", "F10", ...); -1 for none.
int keycode(std::string_view name);

}  // namespace eng
