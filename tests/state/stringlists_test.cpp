// The search of a string list ignores letter case, as every name list of the records does.
#include "state/stringlists.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/casename.h"

namespace {

using testing_support::NameFrom;

// One search: the list, the text looked for, and the expected zero-based index, or -1 when nothing
// matches. name becomes the instance's test name.
struct FindCase {
  const char* name;
  eng::stringlist list;
  const char* text;
  int32_t at;
};

// Lets gtest print a case as its name rather than as raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class ListSearch : public ::testing::TestWithParam<FindCase> {};

TEST_P(ListSearch, FindsTheFirstLineEqualInAnyCase) {
  const FindCase& c = GetParam();
  EXPECT_EQ(eng::listindexof(c.list, c.text), c.at);
  // listhas must agree with listindexof: it is true exactly when the index is 0 or more.
  EXPECT_EQ(eng::listhas(c.list, c.text), c.at >= 0);
}

// The cases cover case folding of non-ASCII letters, the first of two equal lines winning,
// whole-line matching only, an empty list, and the empty text, which matches an empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListSearch,
    ::testing::Values(FindCase{"same case", {"lamp", "key"}, "key", 1},
                      FindCase{"line in capitals", {"lamp", "KEY"}, "key", 1},
                      FindCase{"text in capitals", {"lamp", "key"}, "Key", 1},
                      FindCase{"the first of two", {"Key", "key"}, "KEY", 0},
                      FindCase{"letters beyond ASCII", {"schlüssel", "ÄPFEL"}, "äpfel", 1},
                      FindCase{"a part is no match", {"keys", "a key"}, "key", -1},
                      FindCase{"an empty list", {}, "key", -1},
                      FindCase{"the empty text", {"key", ""}, "", 1}),
    NameFrom<&FindCase::name>{});

}  // namespace
