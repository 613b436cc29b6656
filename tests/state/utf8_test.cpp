#include "state/utf8.h"

#include <gtest/gtest.h>

namespace {

// Positions count characters, not bytes: "é" is two bytes, one character.
TEST(Utf8Positions, CutAtCharactersNotBytes) {
  struct Case {
    const char* text;
    size_t p;
    size_t n;
    const char* from;  // fromchar(text, p)
    const char* at;    // charsat(text, p, n)
  } cases[] = {
      {"héllo", 2, 2, "éllo", "él"},
      {"héllo", 3, 10, "llo", "llo"},
      {"héllo", 6, 1, "", ""},
      {"héllo", 0, 1, "héllo", "h"},
      {"abc", 1, 0, "abc", ""},
      {"", 1, 3, "", ""},
      {"a\xFF"
       "b",
       2, 1,
       "\xFF"
       "b",
       "\xFF"},                                  // a stray byte is one character
      {"ab\xE2\x82", 3, 1, "\xE2\x82", "\xE2"},  // a cut-off sequence never reads past the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::fromchar(c.text, c.p), c.from) << c.text << " from " << c.p;
    EXPECT_EQ(eng::charsat(c.text, c.p, c.n), c.at) << c.text << " at " << c.p << "," << c.n;
  }
}

TEST(Utf8Positions, AsciiCharsKeepsOneByteEachCharacter) {
  EXPECT_EQ(eng::asciichars("10é1\xFF"
                            "0"),
            "10?1?0");
  EXPECT_EQ(eng::asciichars(""), "");
}

}  // namespace
