// UTF-8, the engine's inner text form: walking a text by code points, appending them and
// cutting a text at character positions.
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

// Character positions count code points from 1, as game files and scripts count them; a byte
// that does not start valid UTF-8 counts as one character, so no input reads out of range.
// The text from character p to the end; empty when p is past the end.
std::string fromchar(std::string_view text, std::size_t p);
// Up to n characters from character p.
std::string charsat(std::string_view text, std::size_t p, std::size_t n);
// One byte per character: ASCII as it stands, any other character "?". Lets a line of flags
// be read by character position in one pass.
std::string asciichars(std::string_view text);

}  // namespace eng
