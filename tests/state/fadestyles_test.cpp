// Reading a transition style from a script's text, and a stored style brought back into range.
#include "state/fadestyles.h"

#include <gtest/gtest.h>

#include <optional>

#include "state/errors.h"

namespace {

// Only the exact lowercase names and the single digits 0 to 7 give a style. Other multi-character
// text, the empty text and the digits 8 and 9 give no style (nullopt) rather than an error.
TEST(Readfadestyle, NamesDigitsAndWhatNamesNoStyle) {
  struct Case {
    const char* text;
    std::optional<int> style;
  } cases[] = {
      {"direct", 0},
      {"fadeblack", 1},
      {"rectangle", 2},
      {"circle", 3},
      {"shutters", 4},
      {"clock", 5},
      {"blend", 6},
      {"blendslow", 7},
      {"0", 0},
      {"5", 5},
      {"7", 7},
      {"8", std::nullopt},
      {"9", std::nullopt},
      {"", std::nullopt},
      {"10", std::nullopt},
      {"Blend", std::nullopt},
      {"fade", std::nullopt},
      {"blend ", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::readfadestyle(c.text), c.style) << '"' << c.text << '"';
}

// A single character that is neither a digit nor a style name throws ConversionError, unlike the
// empty text and unknown longer text, which give nullopt.
TEST(Readfadestyle, AnyOtherSingleCharacterIsAConversionError) {
  for (const char* text : {"x", "-", "+", "$", " "})
    EXPECT_THROW(eng::readfadestyle(text), eng::ConversionError) << '"' << text << '"';
}

// Values below 0 become 0 and values above 7 become 7. Taking a long long lets a stored value as
// large as 2^40 clamp without overflow.
TEST(Clampfadestyle, AStoredStyleOutsideTheStylesBecomesTheNearestEnd) {
  struct Case {
    long long stored;
    int style;
  } cases[] = {{-2147483648LL, 0}, {-1, 0}, {0, 0}, {4, 4}, {7, 7}, {8, 7}, {9, 7}, {1LL << 40, 7}};
  for (const Case& c : cases) EXPECT_EQ(eng::clampfadestyle(c.stored), c.style) << c.stored;
}

}  // namespace
