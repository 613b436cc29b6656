// Upper-case characters beyond ASCII with their lower case, sorted by the upper case.
// Generated once by tools/genlowercase.py.
#pragma once

#include <cstddef>

namespace eng {

struct Casepair {
  char16_t upper;
  char16_t lower;
};

extern const Casepair lowercasepairs[];
extern const std::size_t lowercasepaircount;

}  // namespace eng
