#include "state/codepage.h"

#include <algorithm>

#include "state/codepagetables.h"
#include "state/utf8.h"

namespace eng {

namespace {

// Everything that is not one of the nine tabled pages is read as the Western page.
const CodepageTable& tablefor(int codepage) {
  const CodepageTable* table = codepagetable(codepage);
  return table ? *table : *codepagetable(1252);
}

// A character U+0080..U+00FF whose byte the page leaves undefined came from that byte.
bool undefinedbyte(const CodepageTable& table, char32_t point) {
  return point >= 0x80 && point <= 0xFF && table.upper[point - 0x80] == 0;
}

}  // namespace

int codepagebyte(const CodepageTable& table, char32_t point) {
  if (point < 0x80) return static_cast<int>(point);
  const CodepageEntry* end = table.reverse + table.reversecount;
  const CodepageEntry* it = std::lower_bound(
      table.reverse, end, point, [](const CodepageEntry& e, char32_t p) { return e.point < p; });
  return it != end && it->point == point ? it->byte : -1;
}

std::string decodecp(std::string_view bytes, int codepage) {
  const CodepageTable& table = tablefor(codepage);
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    unsigned char b = static_cast<unsigned char>(ch);
    char16_t point = b < 0x80 ? b : table.upper[b - 0x80];
    // An undefined byte becomes the Latin-1 character of the same value, which no table
    // holds, so that it comes back unchanged when the text is written again.
    utf8append(out, point ? point : b);
  }
  return out;
}

std::string encodecp(std::string_view utf8, int codepage) {
  const CodepageTable& table = tablefor(codepage);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t point = utf8next(utf8, pos);
    int byte = codepagebyte(table, point);
    if (byte < 0 && undefinedbyte(table, point)) byte = static_cast<int>(point);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace eng
