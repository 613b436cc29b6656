// Small text services the game-file readers need: fields of a ";" line, character positions
// that count code points, lower-casing, strict number and Boolean conversions. They live in
// their own namespace so that they never collide with the engine-wide text services; once those
// are in place these can be folded into them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::gf {

// The n-th ";"-separated field (from 1), blanks trimmed and one leading and one trailing double
// quote removed. A ";" at the very start of the line is skipped; a field past the end is empty.
std::string fieldof(std::string_view line, int n);

// Code-point positions, counted from 1 as the game files count them. A byte that does not
// start valid UTF-8 counts as one character, so no input can make these read out of range.
size_t charcount(std::string_view text);
// The text from character p to the end (empty when p is past the end).
std::string fromchar(std::string_view text, size_t p);
// Up to n characters from character p.
std::string charsat(std::string_view text, size_t p, size_t n);

// One byte per character: ASCII as it stands, any other character "?". Lets a line of flags
// be read by character position in one pass.
std::string asciichars(std::string_view text);

// The engine's lower-casing of names (ASCII and the Latin-1 letters).
std::string lowercase(std::string_view text);

// The game files keep a ";" inside a field as character 175; this puts the ";" back.
std::string restoresemicolons(std::string_view text);

// Red and blue bytes exchanged, top byte cleared.
int32_t swaprb(int32_t colour);

// Strict conversions as the game files need them. A whole number is an optional sign and
// decimal digits (or "$" and hex digits) after optional leading blanks, within int32. A
// Boolean is "true"/"false" in any case or a number (0 false, anything else true). A real
// number uses the point as decimal separator.
bool trywhole(std::string_view text, int32_t& out);
bool tryboolean(std::string_view text, bool& out);
bool tryreal(std::string_view text, double& out);

// Round half to even, as the engine rounds; a non-finite or out-of-range value gives 0.
int64_t roundhalfeven(long double x);

}  // namespace eng::gf
