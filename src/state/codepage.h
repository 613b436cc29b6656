// The game's 8-bit code page. Text is UTF-8 inside the engine; game files, settings, save games
// and variable files are in the game's code page (Windows-1252 unless config.cfg says
// "Codepage" 1250..1258). A byte $80..$FF the code page leaves undefined decodes to the
// character of the same value (byte $81 to U+0081), which no table holds, so that it
// round-trips.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Code pages with a table: 1250..1258. Anything else is treated as 1252.
std::string decodecp(std::string_view bytes, int codepage);
// Characters the code page cannot hold become "?".
std::string encodecp(std::string_view utf8, int codepage);

}  // namespace eng
