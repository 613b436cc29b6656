// The transition styles of a room change and the one reading of a style a script writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum : int32_t {
  fadedirect = 0,
  fadeblack = 1,
  faderectangle = 2,
  fadecircle = 3,
  fadeshutters = 4,
  fadeclock = 5,
  fadeblend = 6,
  fadeblendslow = 7,
};
// This style and all above cross-fade from a snapshot of the last finished frame.
inline constexpr int32_t kFirstBlendStyle = fadeblend;

// The style a transition argument names (already substituted and lower-cased): one of the
// names "direct", "fadeblack", "rectangle", "circle", "shutters", "clock", "blend",
// "blendslow", or a digit 0..7. Any other text of two or more characters, the empty text and
// the digits 8 and 9 name no style (a fade in a style without steps would never end). Any other
// single character raises the conversion error.
std::optional<int32_t> readfadestyle(std::string_view text);

// A style read from a file: below 0 it becomes 0, above 7 it becomes 7.
int32_t clampfadestyle(int64_t style);

}  // namespace eng
