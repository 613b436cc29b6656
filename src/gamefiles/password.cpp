/*
 * Turns an archive password into a line of three-digit groups and back: each character code times
 * the divisor of its group is the group's value, and dividing that value by the divisor gives the
 * code again. parsedivisors reads the four divisors both directions share; a bad line throws
 * GameFileError, while a bad password or divisor value throws ConversionError.
 */
#include "gamefiles/password.h"

#include <charconv>

#include "state/errors.h"

namespace eng {

namespace {

constexpr int groupdigits = 3;
constexpr int groupmax = 999;  // the largest value three digits hold
constexpr int passwordline = passwordlength * groupdigits;

// Groups 1-5 use the first divisor, 6-10 the second, and so on.
int divisorof(const archivedivisors& d, int group) { return d[group / 5]; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A three-digit group as a number, or -1 when it is anything but three ASCII digits.
int groupvalue(std::string_view digits) {
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

[[noreturn]] void badline(const std::string& what) { throw GameFileError("game.005", 1, what); }

}  // namespace

archivedivisors parsedivisors(std::string_view value) {
  archivedivisors d{};
  std::string_view rest = value;
  // Fields one to three must each end at a ';' and the fourth must not, so "3;4;5" and "3;4;5;6;7"
  // are both rejected; spaces and tabs round a field are dropped.
  for (int i = 0; i < 4; ++i) {
    auto cut = rest.find(';');
    std::string_view field = trimmed(rest.substr(0, cut));
    int n = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
    bool last = i == 3;
    if (ec != std::errc() || end != field.data() + field.size() || n < 1 || n > groupmax ||
        last != (cut == std::string_view::npos))
      throw ConversionError(
          "ArchiveDivisors: expected four whole numbers 1..999 separated by "
          "';', got '" +
          std::string(value) + "'");
    d[i] = n;
    if (!last) rest.remove_prefix(cut + 1);
  }
  return d;
}

std::string game005password(const std::vector<std::string>& lines, const archivedivisors& d) {
  if (lines.empty()) badline("expected 60 digits (20 groups of three), got an empty file");
  const std::string& line = lines.front();
  // A longer line is accepted; characters after the groups are ignored.
  if (line.size() < passwordline)
    badline("expected 60 digits (20 groups of three), got " + std::to_string(line.size()) +
            " characters");
  std::string password;
  for (int g = 0; g < passwordlength; ++g) {
    int v = groupvalue(std::string_view(line).substr(g * groupdigits, groupdigits));
    if (v < 0) badline("group " + std::to_string(g + 1) + " is not a three-digit number");
    // Integer division: with divisor 3 the groups 195, 196 and 197 all give code 65.
    int code = v / divisorof(d, g);
    if (code < 1 || code > 255)
      badline("group " + std::to_string(g + 1) + " gives a character code outside 1..255");
    password.push_back(static_cast<char>(code));
  }
  return password;
}

std::string game005line(std::string_view password, const archivedivisors& d) {
  if (password.size() != passwordlength)
    throw ConversionError("the archive password must have 20 characters, it has " +
                          std::to_string(password.size()));
  std::string line;
  for (int g = 0; g < passwordlength; ++g) {
    int code = static_cast<unsigned char>(password[g]);
    int v = code * divisorof(d, g);
    // A zero code is rejected, and the product must fit in three digits: with divisor 4 only codes
    // 1..249 are allowed.
    if (code == 0 || v > groupmax)
      throw ConversionError("character " + std::to_string(g + 1) +
                            " of the archive password needs a code 1.." +
                            std::to_string(groupmax / divisorof(d, g)) + " with divisor " +
                            std::to_string(divisorof(d, g)));
    // Hundreds, tens and ones, zeros kept: code 65 with divisor 3 gives "195", code 7 with divisor
    // 1 gives "007".
    line += {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
             static_cast<char>('0' + v % 10)};
  }
  return line;
}

}  // namespace eng
