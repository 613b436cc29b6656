#include "gamegen/gametext.h"

#include <stdexcept>

namespace gamegen {

namespace {

// Until the engine's code-page tables are in, characters up to U+00FF pass through as their
// Latin-1 byte, which Windows-1252 shares except for 0x80..0x9F.
std::string toCodePage(std::string_view utf8, int /*codepage*/) {
  std::string out;
  for (char32_t c : codePoints(utf8, "game text"))
    out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

std::u32string codePoints(std::string_view utf8, const std::string& what) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    int extra = b < 0x80 ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
    if (extra < 0 || (extra > 0 && i + extra >= utf8.size()))
      throw std::runtime_error(what + ": not valid UTF-8");
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(utf8[i + k]);
      if ((n & 0xC0) != 0x80) throw std::runtime_error(what + ": not valid UTF-8");
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

std::string gameText(std::string_view utf8, int codepage) {
  std::string lines;
  for (size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      lines += "\r\n";
    } else {
      lines.push_back(c);
    }
  }
  if (!lines.empty() && lines.back() != '\n') lines += "\r\n";
  return toCodePage(lines, codepage);
}

}  // namespace gamegen
