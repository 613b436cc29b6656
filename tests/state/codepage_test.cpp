#include "state/codepage.h"

#include <gtest/gtest.h>

#include "state/utf8.h"

namespace {

std::string allbytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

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
      {1252, 0x80, "€"}, {1252, 0xE9, "é"}, {1250, 0xB3, "ł"}, {1251, 0xC6, "Ж"},
      {1253, 0xC1, "Α"}, {1254, 0xF0, "ğ"}, {1255, 0xE0, "א"}, {1256, 0xC7, "ا"},
      {1257, 0xE2, "ā"}, {1258, 0xD2, "\u0309"}, {1258, 0xFE, "₫"},
      {1252, 0x81, "\u0081"},  // undefined: kept as the Latin-1 character of that value
      {1250, 0x41, "A"},
      {0, 0x80, "€"},  // a page without a table reads as Western
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::decodecp(std::string(1, static_cast<char>(c.byte)), c.page), c.utf8)
        << c.page << " " << int(c.byte);
}

TEST(Codepage, CharactersThePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(eng::encodecp("Ж€", 1252), "?\x80");
  EXPECT_EQ(eng::encodecp("日本", 1250), "??");
  EXPECT_EQ(eng::encodecp("a\xFFz", 1252), "a?z");  // malformed UTF-8 byte
  EXPECT_EQ(eng::encodecp("ā", 1252), "?");          // U+0101 must not pose as byte $81
  EXPECT_EQ(eng::encodecp("\u00C0", 1251), "?");     // Latin-1 letter missing from Cyrillic
}

}  // namespace
