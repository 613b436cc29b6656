/*
 * Reads a transition style from a script name or digit, and clamps a style read from a file into
 * range.
 */
#include "state/fadestyles.h"

#include <algorithm>
#include <array>

#include "state/numbers.h"

namespace eng {

namespace {

constexpr std::array<std::string_view, 8> kStylenames{
    "direct", "fadeblack", "rectangle", "circle", "shutters", "clock", "blend", "blendslow"};

}  // namespace

std::optional<int32_t> readfadestyle(std::string_view text) {
  for (std::size_t k = 0; k < kStylenames.size(); ++k)
    if (text == kStylenames[k]) return int32_t(k);
  // Only a single character gets past the names: the digits 8 and 9 return no style, and a
  // non-digit throws from strtoint.
  if (text.size() != 1) return std::nullopt;
  const int32_t digit = strtoint(text);  // a non-digit raises the conversion error
  if (digit > fadeblendslow) return std::nullopt;
  return digit;
}

int32_t clampfadestyle(int64_t style) {
  return int32_t(std::clamp<int64_t>(style, fadedirect, fadeblendslow));
}

}  // namespace eng
