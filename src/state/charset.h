// Character sets of the bitmap fonts: a font holds glyphs for the byte codes 32..255 of one
// 8-bit set, so every character is turned into its byte in that set before it is drawn.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

// The byte code of a UTF-16 code unit in the named set ("westerneurope", "easteurope",
// "cyrillic", "greek", "turkish", "hebrew", "arabic", "baltic", "vietnamese", "japanese").
// A character the set lacks, an unknown set and any code below 32 give 32 (a blank).
// Callers pass UTF-16 units: a character beyond U+FFFF goes in as its two surrogates.
uint8_t charcode(std::string_view charsetname, char16_t character);

}  // namespace eng
