// Font numbers. The game's fonts are 1..99 and 100 is the system font; a number outside 1..100
// (from a script or a broken game file) stands for font 1 wherever a font is measured, faded,
// hit-tested or drawn, so what is measured is what is drawn.
#pragma once

#include <cstdint>

namespace eng {

constexpr int32_t kSystemFont = 100;

constexpr int32_t usedfont(int32_t font) { return font < 1 || font > kSystemFont ? 1 : font; }

}  // namespace eng
