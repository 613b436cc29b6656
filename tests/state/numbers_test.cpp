/*
 * Checks the engine's number helpers. Rounding goes to the even neighbour, truncation cuts toward
 * zero, and ratios are rounded exactly, with 0 and a console line for any value they cannot
 * represent. The tests also cover the text form of real and whole numbers, and reading numbers
 * from text, which must not depend on the user's locale. The console checks share eng::state(), so
 * those tests call eng::resetstate first.
 */
#include "state/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "state/errors.h"
#include "state/mainvars.h"

namespace {

using eng::floattostr;

// Ties go to the even neighbour on both sides of zero: 127.5 gives 128 but 126.5 gives 126, while
// 2.4999 and 2.5001 are not ties.
TEST(Round, HalfGoesToTheEvenNeighbour) {
  struct Case {
    long double x;
    int64_t expected;
  } cases[] = {{2.5L, 2},    {3.5L, 4},    {-2.5L, -2}, {-3.5L, -4},   {0.5L, 0},    {1.5L, 2},
               {2.4999L, 2}, {2.5001L, 3}, {-0.4L, 0},  {127.5L, 128}, {126.5L, 126}};
  for (const Case& c : cases) EXPECT_EQ(eng::roundl(c.x), c.expected) << double(c.x);
}

TEST(Round, PercentagesUseExtendedPrecision) {
  // 2.55 is not exact in binary; only the long double product lands on 127.5.
  EXPECT_EQ(eng::roundl(50 * 2.55L), 128);
  EXPECT_EQ(eng::round32(50 * 2.55L), 128);
}

// Each guarded call leaves exactly one console line saying why the game goes on with 0.
TEST(Round, UnrepresentableValuesGiveZeroAndOneConsoleLine) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  eng::resetstate();
  const auto& console = eng::state().konsole.liste;
  // Each call must return 0 and add exactly one console line, and that line must begin with "¦".
  // ASSERT stops the check early if the count is off.
  auto once = [&](auto call) {
    std::size_t before = console.size();
    EXPECT_EQ(call(), 0);
    ASSERT_EQ(console.size(), before + 1);
    EXPECT_EQ(console.back().rfind("¦", 0), 0u) << console.back();
  };
  // 1e19 lies beyond the int64 range (about 9.22e18), so it fails like the non-finite values.
  for (long double x : {inf, -inf, nan, 1e19L, -1e19L}) {
    once([x] { return eng::roundl(x); });
    once([x] { return eng::truncl(x); });
  }
  // 3e9 fits in int64 but lies beyond int32, which round32 must also refuse.
  once([] { return eng::round32(3e9L); });
  once([] { return eng::round32(-3e9L); });
  once([] { return eng::roundratio(1, 0); });
  // The exact edges, 2147483647 for int32 and -2^63 for int64, still convert without a report.
  EXPECT_EQ(eng::round32(2147483647.0L), 2147483647);
  EXPECT_EQ(eng::roundl(-9223372036854775808.0L), std::numeric_limits<int64_t>::min());
}

// A broken formula the drawing or a tick step meets every time would fill the console (100
// lines) within a second: each non-finite rounding is reported once while it keeps coming.
TEST(Round, ANonFiniteRoundingThatRepeatsIsReportedOnceWhileItDoes) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  eng::resetstate();
  eng::Engine& s = eng::state();
  // Counts the console lines that hold the text, so a value reported twice shows as 2.
  auto lines = [&](const std::string& text) {
    int n = 0;
    for (const auto& l : s.konsole.liste) n += l.find(text) != std::string::npos;
    return n;
  };
  // Ticks advance every other frame, so the same NaN and infinity arrive in consecutive ticks and
  // keep counting as one run.
  for (int frame = 0; frame < 300; ++frame) {
    if (frame % 2 == 0) ++s.scriptrun.tick;  // two frames a tick
    EXPECT_EQ(eng::round32(nan), 0);
    EXPECT_EQ(eng::truncl(inf), 0);
  }
  EXPECT_EQ(lines("Round: NAN"), 1);
  EXPECT_EQ(lines("Trunc: INF"), 1);
  // A gap of 8 ticks still counts as repeating, while the later gap of 51 ticks ends the run and
  // lets NaN be reported again.
  for (int tick = 0; tick < 300; ++tick) {
    s.scriptrun.tick += 8;  // a slow frame: the most ticks one frame runs
    eng::roundl(nan);
  }
  EXPECT_EQ(lines("Round: NAN"), 1);
  eng::roundl(-inf);
  EXPECT_EQ(lines("Round: -INF"), 1) << "another value is another line";
  s.scriptrun.tick += 51;
  eng::roundl(nan);
  EXPECT_EQ(lines("Round: NAN"), 2) << "after a second without it, it came back";
  for (int i = 0; i < 3; ++i) eng::roundl(1e19L);
  EXPECT_EQ(lines("Round: 1E19"), 3) << "finite values out of range are each reported";
}

TEST(Round, TruncCutsTowardZero) {
  EXPECT_EQ(eng::truncl(2.9L), 2);
  EXPECT_EQ(eng::truncl(-2.9L), -2);
  EXPECT_EQ(eng::truncl(-0.5L), 0);
}

// Exact ratios round like roundl: 7/3 is 2.33 and gives 2, 8/3 is 2.67 and gives 3, and int64 max
// / 2 is ...903.5, which goes to the even ...904.
TEST(Round, ExactRatios) {
  struct Case {
    int64_t num, den, expected;
  } cases[] = {{5, 2, 2},
               {7, 2, 4},
               {-5, 2, -2},
               {-7, 2, -4},
               {5, -2, -2},
               {7, 3, 2},
               {8, 3, 3},
               {-8, 3, -3},
               {0, 5, 0},
               {std::numeric_limits<int64_t>::min(), -1, 0},  // beyond int64: 0, not a trap
               {std::numeric_limits<int64_t>::max(), 2, 4611686018427387904}};
  for (const Case& c : cases)
    EXPECT_EQ(eng::roundratio(c.num, c.den), c.expected) << c.num << "/" << c.den;
}

// Up to 15 significant digits are shown in general form: 0.1 + 0.2 prints as 0.3, 2/3 as
// 0.666666666666667 and -0 as 0. Exponents use a capital E with no plus sign or leading zeros,
// from 1E15 upward and from 1E-6 downward, while 0.00001 stays plain.
TEST(NumberText, RealNumbersInGeneralForm) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0.5, "0.5"},
      {1.75, "1.75"},
      {3, "3"},
      {-3, "-3"},
      {0, "0"},
      {-0.0, "0"},
      {1e15, "1E15"},
      {1e-6, "1E-6"},
      {0.00001, "0.00001"},
      {123456789012345678.0, "1.23456789012346E17"},
      {999999999999999.0, "999999999999999"},
      {0.1 + 0.2, "0.3"},
      {-1.5e-7, "-1.5E-7"},
      {100, "100"},
      {12345.678, "12345.678"},
      {2.0 / 3, "0.666666666666667"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::nan(""), "NAN"},
  };
  for (const Case& c : cases) EXPECT_EQ(floattostr(c.v), c.text) << c.v;
}

TEST(NumberText, WholeNumbers) {
  EXPECT_EQ(eng::inttostr(0), "0");
  EXPECT_EQ(eng::inttostr(-42), "-42");
  EXPECT_EQ(eng::inttostr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

// Leading blanks are accepted but trailing ones are not. "$" and "0x" mark hexadecimal, and eight
// hex digits wrap into int32, so $FFFFFFFF reads as -1. Nine hex digits, or a decimal beyond
// int32, fail.
TEST(NumberText, ReadingWholeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int32_t v;
  } cases[] = {{"12", true, 12},
               {"-12", true, -12},
               {"+7", true, 7},
               {" 5", true, 5},
               {"$1F", true, 31},
               {"0x10", true, 16},
               {"$FFFFFFFF", true, -1},
               {"2147483647", true, 2147483647},
               {"-2147483648", true, std::numeric_limits<int32_t>::min()},
               {"2147483648", false, 0},
               {"", false, 0},
               {"-", false, 0},
               {"5 ", false, 0},
               {"1.5", false, 0},
               {"x", false, 0},
               {"99999999999999999999", false, 0},
               {"$", false, 0},
               {"$123456789", false, 0}};
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(eng::trystrtoint(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.v) << c.text;
    }
  }
}

// Blanks are allowed on both sides, the decimal mark is only a point, and inf, nan and hexadecimal
// floats are refused.
TEST(NumberText, ReadingRealNumbers) {
  struct Case {
    const char* text;
    bool ok;
    double v;
  } cases[] = {{"1.5", true, 1.5},   {"-0.25", true, -0.25}, {" 2 ", true, 2},
               {"1E15", true, 1e15}, {"1e-6", true, 1e-6},   {".5", true, 0.5},
               {"+3", true, 3},      {"1,5", false, 0},      {"", false, 0},
               {"inf", false, 0},    {"nan", false, 0},      {"0x1p3", false, 0},
               {"abc", false, 0},    {"1.5x", false, 0},     {"--1", false, 0}};
  for (const Case& c : cases) {
    double v = 0;
    EXPECT_EQ(eng::trystrtofloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.v) << c.text;
    }
  }
}

TEST(NumberText, ConversionErrorsQuoteTheText) {
  try {
    eng::strtoint("x");
    FAIL();
  } catch (const eng::ConversionError& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
  try {
    eng::strtofloat("1,5");
    FAIL();
  } catch (const eng::ConversionError& e) {
    EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
  }
}

// A German user's locale writes 1,5; game files and saves must still get 1.5.
TEST(NumberText, IgnoresTheUserLocale) {
  // setlocale may return null, and in that case the restore uses "C".
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  EXPECT_EQ(floattostr(1.5), "1.5");
  EXPECT_EQ(floattostr(1e-6), "1E-6");
  EXPECT_DOUBLE_EQ(eng::strtofloat("2.25"), 2.25);
  EXPECT_THROW(eng::strtofloat("2,25"), eng::ConversionError);
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
