/*
 * Tests the conversion between the single-byte code pages 1250 to 1258 and UTF-8, and the choice
 * of page from a locale name. decodecp turns each byte into one character, keeping a byte the page
 * leaves undefined as the Latin-1 character of that value, so that encodecp can turn every byte
 * back. encodecp writes '?' for anything the page cannot hold.
 */
#include "state/codepage.h"

#include <gtest/gtest.h>

#include "state/utf8.h"

namespace {

// All 256 byte values in order, NUL first, so a round trip covers every byte.
std::string allbytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

// Each page must decode 256 bytes to exactly 256 characters and encode them back unchanged, which
// can only hold if no two bytes share a character.
TEST(Codepage, EveryByteOfEveryPageRoundTrips) {
  for (int page = 1250; page <= 1258; ++page) {
    std::string utf8 = eng::decodecp(allbytes(), page);
    EXPECT_EQ(eng::utf8length(utf8), 256u) << page;
    EXPECT_EQ(eng::encodecp(utf8, page), allbytes()) << page;
  }
}

TEST(Codepage, DecodesThePublishedCharacters) {
  struct Case {
    int page;
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {1252, 0x80, "€"},
      {1252, 0xE9, "é"},
      {1250, 0xB3, "ł"},
      {1251, 0xC6, "Ж"},
      {1253, 0xC1, "Α"},
      {1254, 0xF0, "ğ"},
      {1255, 0xE0, "א"},
      {1256, 0xC7, "ا"},
      {1257, 0xE2, "ā"},
      {1258, 0xD2, "\u0309"},
      {1258, 0xFE, "₫"},
      {1252, 0x81, "\u0081"},  // undefined: kept as the Latin-1 character of that value
      {1250, 0x41, "A"},
      {0, 0x80, "€"},  // a page without a table reads as Western
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::decodecp(std::string(1, static_cast<char>(c.byte)), c.page), c.utf8)
        << c.page << " " << int(c.byte);
}

// A missing character gives one '?' however many UTF-8 bytes it takes: 'Ж' is two bytes and '日'
// three, yet each yields a single '?'.
TEST(Codepage, CharactersThePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(eng::encodecp("Ж€", 1252), "?\x80");
  EXPECT_EQ(eng::encodecp("日本", 1250), "??");
  EXPECT_EQ(eng::encodecp("a\xFFz", 1252), "a?z");  // malformed UTF-8 byte
  EXPECT_EQ(eng::encodecp("ā", 1252), "?");         // U+0101 must not pose as byte $81
  EXPECT_EQ(eng::encodecp("\u00C0", 1251), "?");    // Latin-1 letter missing from Cyrillic
}

// The system code page Windows gives each language, from the locale names a Linux user has.
TEST(Codepage, LocaleLanguageGivesTheWindowsSystemPage) {
  // The language before '_' decides, in any case ('RU_ru' gives 1251), and the country does not
  // ('en_RU' gives 1252). An '@latin' or '@cyrillic' modifier overrides the language's usual page,
  // a longer code such as 'rue' is not taken for 'ru', and 'C', 'POSIX', the empty name and any
  // unmatched language give 1252.
  const std::pair<const char*, int> cases[] = {
      {"ru_RU.UTF-8", 1251},
      {"uk_UA", 1251},
      {"be_BY.UTF-8", 1251},
      {"bg_BG", 1251},
      {"sr_RS", 1251},
      {"mk_MK.UTF-8", 1251},
      {"kk_KZ", 1251},
      {"pl_PL", 1250},
      {"cs_CZ.UTF-8", 1250},
      {"sk_SK", 1250},
      {"hu_HU", 1250},
      {"sl_SI", 1250},
      {"hr_HR.UTF-8", 1250},
      {"ro_RO", 1250},
      {"sq_AL", 1250},
      {"bs_BA", 1250},
      {"sr_RS@latin", 1250},
      {"sr_RS.UTF-8@latin", 1250},
      {"bs_BA@cyrillic", 1251},
      {"uz_UZ@cyrillic", 1251},
      {"el_GR", 1253},
      {"el_CY.UTF-8", 1253},
      {"tr_TR", 1254},
      {"az_AZ", 1254},
      {"he_IL", 1255},
      {"iw_IL", 1255},
      {"ar_EG", 1256},
      {"fa_IR.UTF-8", 1256},
      {"ur_PK", 1256},
      {"et_EE", 1257},
      {"lv_LV", 1257},
      {"lt_LT", 1257},
      {"vi_VN", 1258},
      {"de_DE", 1252},
      {"en_US.UTF-8", 1252},
      {"fr_FR@euro", 1252},
      {"ja_JP.UTF-8", 1252},
      {"C", 1252},
      {"C.UTF-8", 1252},
      {"POSIX", 1252},
      {"", 1252},
      {"RU_ru", 1251},
      {"ru", 1251},
      {"rue_UA", 1252},
      {"en_RU", 1252},
  };
  for (const auto& [locale, page] : cases) EXPECT_EQ(eng::localecodepage(locale), page) << locale;
}

}  // namespace
