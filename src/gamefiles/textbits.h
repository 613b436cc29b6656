// What the game-file readers need on top of the engine's text services: character positions
// counted in code points, as the files count them, and the strict Boolean conversion.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::gf {

// The text from character p (from 1) to the end; empty when p is past the end. A byte that
// does not start valid UTF-8 counts as one character, so no input reads out of range.
std::string fromchar(std::string_view text, size_t p);
// Up to n characters from character p.
std::string charsat(std::string_view text, size_t p, size_t n);
// One byte per character: ASCII as it stands, any other character "?". Lets a line of flags
// be read by character position in one pass.
std::string asciichars(std::string_view text);

// "true"/"false" in any case, or a number: 0 false, anything else true.
bool tryboolean(std::string_view text, bool& out);

}  // namespace eng::gf
