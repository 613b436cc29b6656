/*
 * Checks that plat::userLocale takes its answer from LC_ALL, then LC_CTYPE, then LANG, passing
 * over empty ones and giving an empty string when none is usable; each case sets all three through
 * a ScopedEnv of its own.
 */
#include "platform/userlocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scopedenv.h"

namespace {

using std::nullopt;

struct LocaleCase {
  const char* name;
  // nullopt stands for an unset variable and "" for an empty one; the cases expect userLocale to
  // pass over both alike.
  std::optional<std::string> lcall, lcctype, lang;
  std::string expected;
};

const LocaleCase localeCases[] = {
    {"LC_ALL comes first", "ru_RU.UTF-8", "de_DE", "pl_PL", "ru_RU.UTF-8"},
    {"then LC_CTYPE", nullopt, "el_GR", "pl_PL", "el_GR"},
    {"then LANG", nullopt, nullopt, "sr_RS@latin", "sr_RS@latin"},
    {"an empty one counts as not set", "", "", "tr_TR", "tr_TR"},
    {"none set", nullopt, nullopt, nullopt, ""},
    {"all empty", "", "", "", ""},
};

TEST(UserLocale, TheFirstSetAndNonEmptyVariableNamesIt) {
  for (const LocaleCase& c : localeCases) {
    testing_support::ScopedEnv env;
    env.setlocale(c.lcall, c.lcctype, c.lang);
    EXPECT_EQ(plat::userLocale(), c.expected) << c.name;
  }
}

}  // namespace
