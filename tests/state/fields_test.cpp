/*
 * Tests the line helpers that read script fields. fieldof takes the n-th semicolon field from 1,
 * trims blanks and then one quote from each end. bracketarg takes the text inside the first
 * bracket pair, tryboolean reads words or numbers, and the remaining helpers convert separators,
 * swap colour channels and build four-corner quads.
 */
#include "state/fields.h"

#include <gtest/gtest.h>

namespace {

// A leading semicolon does not make an empty first field (";a;b" gives "a" first), while a field
// past the end, or n of zero or below, gives an empty string.
TEST(Fields, FieldOf) {
  struct Case {
    const char* line;
    int n;
    const char* field;
  } cases[] = {
      {"a;;c", 1, "a"},
      {"a;;c", 2, ""},
      {"a;;c", 3, "c"},
      {"a;;c", 4, ""},
      {"  \"hello\" ; x", 1, "hello"},
      {"  \"hello\" ; x", 2, "x"},
      {"\"a", 1, "a"},
      {"a\"", 1, "a"},
      {";a;b", 1, "a"},
      {";a;b", 2, "b"},
      {";a;b", 3, ""},
      {"   ", 1, ""},
      {"", 1, ""},
      {"a;b", 0, ""},
      {"a;b", -1, ""},
      {"\"", 1, ""},
      {"\"\"", 1, ""},
      {"\t x \t", 1, "\t x \t"},  // only blanks are trimmed
      {"\" in \"", 1, " in "},    // quotes come off after the blanks
      {"é;ü", 2, "ü"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::fieldof(c.line, c.n), c.field) << "'" << c.line << "' field " << c.n;
}

// The argument runs from the first '(' to the first ')' after it and is trimmed. With no '(' it is
// empty, with no ')' it runs to the end, and a ')' before the '(' is ignored, so ") f(y)" gives
// "y".
TEST(Fields, BracketArg) {
  struct Case {
    const char* text;
    const char* arg;
  } cases[] = {
      {"walkto ( bob ; 10 )", "bob ; 10"},
      {"wait", ""},
      {"wait(", ""},
      {"say(hi", "hi"},
      {"a(b)c)", "b"},
      {"f()", ""},
      {"f( (x) )", "(x"},
      {") f(y)", "y"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::bracketarg(c.text), c.arg) << c.text;
}

TEST(Fields, TryBooleanTakesWordsInAnyCaseAndNumbers) {
  struct Case {
    const char* text;
    bool ok;
    bool value;
  } cases[] = {
      {"true", true, true},    {"FALSE", true, false}, {"True", true, true},    {"0", true, false},
      {"-3", true, true},      {"0.0", true, false},   {"0.5", true, true},     {"", false, false},
      {" true", false, false}, {"yes", false, false},  {"truex", false, false},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected value proves that a successful call actually
    // writes its result.
    bool v = !c.value;
    EXPECT_EQ(eng::tryboolean(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
}

TEST(Fields, RestoreSemicolons) {
  EXPECT_EQ(eng::restoresemicolons("a\u00AFb\u00AF"), "a;b;");
  EXPECT_EQ(eng::restoresemicolons("caf\u00E9 \u00AE"), "caf\u00E9 \u00AE");  // neighbours stay
}

TEST(Fields, CommaToPoint) {
  EXPECT_EQ(eng::commatopoint("1,5;2,25"), "1.5;2.25");
  EXPECT_EQ(eng::commatopoint2("0,75"), "0.75");
}

TEST(Fields, SwapRedAndBlue) {
  // The top byte is dropped and the low and high bytes swap, so 0x80112233 gives 0x00332211 and -1
  // gives 0x00FFFFFF.
  EXPECT_EQ(eng::swaprb(int32_t(0x80112233)), 0x00332211);  // A B G R → 0 R G B
  EXPECT_EQ(eng::swaprb(0x00FF0000), 0x000000FF);
  EXPECT_EQ(eng::swaprb(-1), 0x00FFFFFF);
}

TEST(Fields, Quads) {
  auto flat = [](const eng::Quad& q) {
    std::vector<float> v;
    for (auto p : q) v.insert(v.end(), {p.x, p.y});
    return v;
  };
  // Corners run top-left, top-right, bottom-right, bottom-left. quadrect takes two corners
  // (1,2)-(5,7), quadsize takes an origin and a size of 4 by 5 for the same quad, and the mirror
  // swaps the left and right x values.
  EXPECT_EQ(flat(eng::quadrect(1, 2, 5, 7)), (std::vector<float>{1, 2, 5, 2, 5, 7, 1, 7}));
  EXPECT_EQ(flat(eng::quadsize(1, 2, 4, 5)), (std::vector<float>{1, 2, 5, 2, 5, 7, 1, 7}));
  EXPECT_EQ(flat(eng::quadsizemirror(1, 2, 4, 5)), (std::vector<float>{5, 2, 1, 2, 1, 7, 5, 7}));
}

}  // namespace
