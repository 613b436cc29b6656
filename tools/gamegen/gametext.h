// Game text files as the engine reads them: the game's 8-bit code page, CR LF line ends.
#pragma once

#include <string>
#include <string_view>

namespace gamegen {

// UTF-8 text (LF, CR LF or CR line ends) as the bytes of a game text file: every line ended
// by CR LF, characters in the code page ("?" where it has none).
std::string gameText(std::string_view utf8, int codepage);

}  // namespace gamegen
