/*
 * Checks charcode, which gives the byte a character takes in a named character set, or 32 when the
 * set has none for it. Set names must match exactly, so an empty, differently cased or unknown
 * name yields 32 for every character, as do controls below 32 and C1 controls.
 */
#include "state/charset.h"

#include <gtest/gtest.h>

namespace {

// A character outside a set's page gives 32 unless the set maps it to a fitting letter, as U+0141
// gives 0x41 in westerneurope; the low byte of a wider character is not used.
TEST(Charset, CodeOfEachCharacterInEachSet) {
  struct Case {
    const char* set;
    char16_t character;
    int code;
  } cases[] = {
      {"westerneurope", u'é', 0xE9},
      {"westerneurope", u'€', 0xAC},
      {"westerneurope", u'A', 0x41},
      {"westerneurope", u'\u201C', 32},  // low byte $1C
      {"westerneurope", u'\u0141', 0x41},
      {"easteurope", u'€', 0x80},
      {"easteurope", u'ł', 0xB3},
      {"easteurope", u'é', 0xE9},
      {"easteurope", u'ж', 32},
      {"cyrillic", u'Ж', 0xC6},
      {"cyrillic", u'α', 32},
      {"greek", u'Ω', 0xD9},
      {"greek", u'ж', 32},
      {"turkish", u'ş', 0xFE},
      {"turkish", u'ł', 32},
      {"hebrew", u'ש', 0xF9},
      {"hebrew", u'\u00FF', 32},
      {"arabic", u'ع', 0xDA},
      {"arabic", u'\u0416', 32},
      {"baltic", u'ā', 0xE2},
      {"baltic", u'\u0150', 32},
      {"vietnamese", u'₫', 0xFE},
      {"vietnamese", u'\u0309', 0xD2},
      {"vietnamese", u'ấ', 32},  // no precomposed form in the page, and no best fit
      {"japanese", u'\uFF71', 0xB1},
      {"japanese", u'\uFF61', 0xA1},
      {"japanese", u'\uFF9F', 0xDF},
      {"japanese", u'A', 0x41},
      {"japanese", u'漢', 32},
      {"japanese", u'\u00E9', 32},
      {"easteurope", u'\u0009', 32},
      {"japanese", u'\u001F', 32},  // no glyphs below 32
      {"cyrillic", u'\u0081', 32},  // C1 controls are no characters of the page
      {"", u'A', 32},
      {"WesternEurope", u'A', 32},
      {"latin1", u'A', 32},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::charcode(c.set, c.character), c.code)
        << c.set << " U+" << std::hex << int(c.character);
}

}  // namespace
