/*
 * Checks plat::isPlainFileName against a table: single names pass, even hidden or many-dotted
 * ones, while empty, dot or doubled-dot names, separators, drive colons and control characters
 * fail.
 */
#include "platform/filename.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainFileName, OneNameInTheFolderAndNothingThatReachesElsewhere) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"door.png", true},  {"font1.pn1", true},  {".hidden", true},     {"a.b.c", true},
      {"", false},         {".", false},         {"..", false},         {"a..b", false},
      {"../x.png", false}, {"gfx/x.png", false}, {"gfx\\x.png", false}, {"c:x.png", false},
      {"a\tb", false},     {"a\x7F", false},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::isPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
