// The game's 8-bit code page. Text is UTF-8 inside the engine; game files, settings, save games
// and variable files are in the game's code page: the one Windows would take as the system code
// page for the user's language, unless config.cfg says "Codepage" 1250..1258. The editor wrote
// the game on such a system, so its texts are in that page. A byte $80..$FF the code page leaves
// undefined decodes to the character of the same value (byte $81 to U+0081), which no table
// holds, so that it round-trips.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Code pages with a table: 1250..1258. Anything else is treated as 1252.
std::string decodecp(std::string_view bytes, int codepage);
// Characters the code page cannot hold become "?".
std::string encodecp(std::string_view utf8, int codepage);

// The code page Windows would take as the system code page for the language of a locale name
// such as "ru_RU.UTF-8" or "sr_RS@latin" (language, then optional "_territory", ".codeset"
// and "@modifier"): 1250..1258, and 1252 for every other language, "C", "POSIX" and "".
int localecodepage(std::string_view locale);

}  // namespace eng
