#include "state/charset.h"

#include "state/codepagetables.h"

namespace eng {

namespace {

constexpr int blank = 32;
constexpr int lowbyte = -1;   // the character's code with its high byte dropped
constexpr int katakana = -2;  // ASCII and the half-width katakana block

struct Charset {
  std::string_view name;
  int codepage;  // or one of the two rules above
};

constexpr Charset charsets[] = {
    {"westerneurope", lowbyte}, {"easteurope", 1250},   {"cyrillic", 1251}, {"greek", 1253},
    {"turkish", 1254},          {"hebrew", 1255},       {"arabic", 1256},   {"baltic", 1257},
    {"vietnamese", 1258},       {"japanese", katakana},
};

int katakanacode(char16_t c) {
  if (c < 0x80) return c;
  if (c >= 0xFF61 && c <= 0xFF9F) return 0xA1 + (c - 0xFF61);
  return blank;
}

int rawcode(int rule, char16_t c) {
  if (rule == lowbyte) return c & 0xFF;
  if (rule == katakana) return katakanacode(c);
  int byte = codepagebyte(*codepagetable(rule), c);
  return byte < 0 ? blank : byte;
}

}  // namespace

uint8_t charcode(std::string_view charsetname, char16_t character) {
  for (const Charset& set : charsets) {
    if (set.name != charsetname) continue;
    // Fonts have no glyphs below 32; the low-byte rule alone would send U+201C to $1C.
    int code = rawcode(set.codepage, character);
    return static_cast<uint8_t>(code < blank ? blank : code);
  }
  return blank;
}

}  // namespace eng
