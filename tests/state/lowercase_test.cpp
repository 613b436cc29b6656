/*
 * Checks that eng::lowercase lowers letters by Unicode in Latin, Cyrillic and Greek text, keeps ß,
 * non-letters and stray bytes as they are, and gives the same result under a German locale.
 */
#include "state/lowercase.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(Lowercase, FollowsUnicodeNotTheLocale) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Kitchen", "kitchen"}, {"ÉCOLE", "école"}, {"ŁÓDŹ", "łódź"},
      {"ЖУК", "жук"},         {"ΣΟΦΊΑ", "σοφία"}, {"already", "already"},
      {"A1_[B]", "a1_[b]"},   {"ß", "ß"},         {"", ""},
      {"x\xFFY", "x\xFFy"},  // a stray byte is kept
  };
  for (const Case& c : cases) EXPECT_EQ(eng::lowercase(c.in), c.out) << c.in;
}

TEST(Lowercase, SameUnderAGermanLocale) {
  // The old locale is restored afterwards, so later tests run under it.
  std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  EXPECT_EQ(eng::lowercase("INSEL Ä"), "insel ä");
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
