// UTF-8, the engine's inner text form: walking a text by code points and appending them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// A byte sequence that is not well-formed UTF-8 yields this for each bad byte.
inline constexpr char32_t badcodepoint = 0xFFFD;

// The code point starting at pos; pos moves past it. A malformed sequence gives badcodepoint
// and moves one byte on, so a walk over any bytes always ends.
char32_t utf8next(std::string_view text, std::size_t& pos);
// Appends a code point (a surrogate or a value above U+10FFFF appends U+FFFD).
void utf8append(std::string& out, char32_t point);
// The number of code points, as the player sees a text counted.
std::size_t utf8length(std::string_view text);

}  // namespace eng
