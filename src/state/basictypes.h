// The small value types the records are made of. Text is UTF-8 in std::string; a string list
// is a plain vector of lines, always present (an absent script reads as an empty list).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Two int32, X and Y.
struct point {
  int32_t X{};
  int32_t Y{};
  bool operator==(const point&) const = default;
};

// Two float32, x and y. Single precision on purpose: cell boundaries from Trunc differ in double.
struct floatpoint {
  float x{};
  float y{};
  bool operator==(const floatpoint&) const = default;
};

// Four int32, Left, Top, Right, Bottom.
struct rectangle {
  int32_t Left{};
  int32_t Top{};
  int32_t Right{};
  int32_t Bottom{};
  bool operator==(const rectangle&) const = default;
};

// A colour value as the game files store it: red + 256 * green + 65536 * blue.
using colour = int32_t;

// An owned, unsorted list of text lines (scripts, inventories, language texts, the console).
using stringlist = std::vector<std::string>;

}  // namespace eng
