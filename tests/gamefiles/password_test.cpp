#include "gamefiles/password.h"

#include <gtest/gtest.h>

#include "state/errors.h"

namespace {

using eng::archivedivisors;

// A line of 20 three-digit groups.
std::string groups(std::initializer_list<int> values) {
  std::string line;
  for (int v : values) {
    char buf[8];
    // Each value is zero-padded to three digits, so 6 becomes "006", which is the width of a
    // group.
    std::snprintf(buf, sizeof buf, "%03d", v);
    line += buf;
  }
  return line;
}

// Twenty copies of one byte; the cast to char carries codes up to 255, as the cases with 255 and
// 0xE9 below rely on.
std::string repeated(int code) { return std::string(20, static_cast<char>(code)); }

TEST(ArchiveDivisors, ParsesFourNumbers) {
  struct Case {
    const char* value;
    archivedivisors expected;
  } cases[] = {
      {"7;3;5;4", {7, 3, 5, 4}},
      {" 1 ; 2;3 ;999", {1, 2, 3, 999}},
      {"11;13;17;19", {11, 13, 17, 19}},
  };
  // Blanks around each number are accepted, as the second case shows.
  for (const auto& c : cases) EXPECT_EQ(eng::parsedivisors(c.value), c.expected) << c.value;
}

TEST(ArchiveDivisors, RefusesAnythingElse) {
  // Refused: too few or too many numbers, a trailing separator, zero, a sign, a letter, an empty
  // field, 1000, commas and trailing text.
  for (const char* bad : {"", "7;3;5", "7;3;5;4;", "7;3;5;4;1", "0;3;5;4", "7;-3;5;4", "7;x;5;4",
                          "7;;5;4", "1000;1;1;1", "7,3,5,4", "7;3;5;4x"}) {
    try {
      eng::parsedivisors(bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const eng::ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find("ArchiveDivisors"), std::string::npos);
    }
  }
}

TEST(Game005Password, DecodesGroupsWithTheirDivisors) {
  // 'A' = 65: 455 / 7, 195 / 3, 325 / 5, 260 / 4. The editor may leave a remainder: the
  // division is whole-number division, so 461 / 7 is still 65.
  std::string line = groups({455, 461, 455, 455, 455, 195, 197, 195, 195, 195,
                             325, 329, 325, 325, 325, 260, 263, 260, 260, 260});
  EXPECT_EQ(eng::game005password({line}, eng::defaultdivisors), std::string(20, 'A'));
}

TEST(Game005Password, IgnoresWhatFollowsTheGroupsAndLaterLines) {
  std::string line = eng::game005line(repeated('z'), eng::defaultdivisors);
  // Only the first 60 characters of the first line are read, so neither the trailing text nor the
  // second line changes the password.
  EXPECT_EQ(eng::game005password({line + "  trailing", "second line"}, eng::defaultdivisors),
            repeated('z'));
}

TEST(Game005Password, RoundTripsTheEdgeCharacters) {
  // The largest codes each divisor still fits into three digits: 999 div 7 = 142, 999 div 3 is
  // above 255, 999 div 5 = 199, 999 div 4 = 249.
  std::string edges(20, '\x01');
  // Indexes 4, 9, 14 and 19 are the last of each run of five, so each divisor meets its own
  // largest code.
  edges[4] = static_cast<char>(142);
  edges[9] = static_cast<char>(255);
  edges[14] = static_cast<char>(199);
  edges[19] = static_cast<char>(249);
  // With divisor 1 each group is the code itself, so 255 is written as 255.
  const archivedivisors ones{1, 1, 1, 1};
  struct Case {
    std::string password;
    archivedivisors divisors;
  } cases[] = {
      {"abcdefghijKLMNOPQRST", eng::defaultdivisors},
      {repeated(1), eng::defaultdivisors},
      {edges, eng::defaultdivisors},
      {" ;\"*/\\.:-_!?#%&()=+~", eng::defaultdivisors},
      {repeated(255), ones},
      {repeated(0xE9), {3, 3, 3, 3}},
  };
  for (const auto& c : cases) {
    std::string line = eng::game005line(c.password, c.divisors);
    EXPECT_EQ(line.size(), 60u);
    EXPECT_EQ(eng::game005password({line}, c.divisors), c.password) << line;
  }
}

TEST(Game005Password, DivisorsChangeTheLine) {
  std::string pw = "abcdefghijklmnopqrst";
  EXPECT_NE(eng::game005line(pw, eng::defaultdivisors), eng::game005line(pw, {4, 5, 3, 7}));
  // Read with other divisors than it was written with, the same file gives another password.
  std::string line = eng::game005line(pw, {2, 2, 2, 2});
  // With {2, 2, 2, 2}, 'a' (97) is written as 194 in group 1, which the reader divides by 1 and
  // gets 194.
  EXPECT_NE(eng::game005password({line}, {1, 2, 2, 2}), pw);
}

TEST(Game005Password, MalformedFilesAreGameFileErrors) {
  std::string good = eng::game005line(repeated('a'), eng::defaultdivisors);
  // Replaces the three digits of group `group`, counted from 1, so group 4 covers characters 9 to
  // 11.
  auto with = [&](int group, const std::string& digits) {
    return good.substr(0, (group - 1) * 3) + digits + good.substr(group * 3);
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {"no line", {}},
      {"empty line", {""}},
      {"59 digits", {good.substr(0, 59)}},
      {"letter in a group", {with(4, "6a9")}},
      {"sign in a group", {with(1, "+99")}},
      {"blank in a group", {with(2, " 99")}},
      {"quotient 0 (zero group)", {with(7, "000")}},
      {"quotient 0 (below the divisor)", {with(1, "006")}},
      {"quotient above 255", {with(6, "999")}},
  };
  for (const auto& c : cases) {
    try {
      eng::game005password(c.lines, eng::defaultdivisors);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const eng::GameFileError& e) {
      EXPECT_EQ(e.file, "game.005") << c.name;
      EXPECT_EQ(e.line, 1) << c.name;
      // The message names the fault but never repeats the digits.
      if (!c.lines.empty() && c.lines[0].size() >= 12) {
        EXPECT_EQ(std::string(e.what()).find(c.lines[0].substr(0, 12)), std::string::npos)
            << c.name;
      }
    }
  }
}

// Wrong lengths, a NUL byte and a code whose product with its divisor exceeds 999 are refused when
// writing, with ConversionError rather than GameFileError.
TEST(Game005Line, RefusesPasswordsTheFileCannotCarry) {
  std::string nul = repeated('a');
  nul[10] = '\0';
  std::string toobig = repeated('a');
  toobig[0] = static_cast<char>(143);  // 143 × 7 = 1001
  for (const auto& bad : {std::string(19, 'a'), std::string(21, 'a'), std::string(), nul, toobig})
    EXPECT_THROW(eng::game005line(bad, eng::defaultdivisors), eng::ConversionError);
}

}  // namespace
