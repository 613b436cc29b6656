// The password of the media archives, kept in game.005: line 1 holds 20 groups of three
// digits; each group, divided (whole-number division) by the divisor of its run of five
// groups, is the code of one password character. The divisors are a convention shared with
// the editor that writes the file, so they are a setting rather than a constant.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Divisors of groups 1-5, 6-10, 11-15 and 16-20.
using archivedivisors = std::array<int, 4>;
inline constexpr archivedivisors defaultdivisors{7, 3, 5, 4};
inline constexpr int passwordlength = 20;

// The value of the config.cfg key "ArchiveDivisors": four whole numbers 1..999 separated by
// ";" (blanks around a number are allowed). Raises ConversionError for anything else.
archivedivisors parsedivisors(std::string_view value);

// The password from the lines of game.005: 20 characters with codes 1..255, one byte each (the
// byte is the character's code; that is what the archives are encrypted with). Raises
// GameFileError for game.005 line 1 when the line is missing or short, a group is not three
// digits, or a quotient lies outside 1..255. The messages never quote the line: it is the
// password in thin disguise.
std::string game005password(const std::vector<std::string>& lines, const archivedivisors& d);

// The inverse, for the game-folder generator: the 60-digit line for a password of 20 bytes.
// Raises ConversionError when the password has another length, holds a character 0, or holds a
// character whose code times its divisor does not fit in three digits.
std::string game005line(std::string_view password, const archivedivisors& d);

}  // namespace eng
