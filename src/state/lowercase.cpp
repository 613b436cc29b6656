#include "state/lowercase.h"

#include <algorithm>

#include "state/lowercasetable.h"
#include "state/utf8.h"

namespace eng {

namespace {

char32_t lowerof(char32_t c) {
  const Casepair* end = lowercasepairs + lowercasepaircount;
  const Casepair* it = std::lower_bound(lowercasepairs, end, c,
                                        [](const Casepair& p, char32_t v) { return p.upper < v; });
  return it != end && it->upper == c ? it->lower : c;
}

}  // namespace

char32_t uppercaseof(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0x80) return c;
  for (std::size_t i = 0; i < lowercasepaircount; ++i)
    if (lowercasepairs[i].lower == c) return lowercasepairs[i].upper;
  return c;
}

std::string lowercase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {  // names are nearly always ASCII: no table walk for them
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      ++pos;
      continue;
    }
    std::size_t start = pos;
    char32_t c = utf8next(text, pos);
    if (c == badcodepoint && pos == start + 1) {
      out += text[start];  // a stray byte is kept as it is rather than turned into U+FFFD
      continue;
    }
    utf8append(out, lowerof(c));
  }
  return out;
}

}  // namespace eng
