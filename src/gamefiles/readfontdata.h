// The description of one game font, "fontdata.00" + N: page count, cell size, page layout and
// the advance widths of the 224 glyphs 32..255, one whole number a line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

inline constexpr int kMaxFontPages = 30;

struct FontData {
  int32_t bmpcount = 0, patwidth = 0, patheight = 0, rowcount = 0, colcount = 0;
  std::array<int32_t, 224> charwidths{};
};

// The file name of font n's description: "fontdata.00" + n in decimal (fontdata.0010 for 10).
std::string fontdatafile(int n);

// Raises GameFileError (naming the file) for a line that is not a whole number, a file with
// fewer than 229 lines, or more pages than a font holds.
FontData parsefontdata(const std::vector<std::string>& lines, int n);

}  // namespace eng
