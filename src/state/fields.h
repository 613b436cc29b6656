// Small text services every subsystem uses: fields of ";"-separated lines, the argument inside
// a command's brackets, the stored-semicolon character, Boolean fields, colour byte order and
// canvas quads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/basictypes.h"

namespace eng {

// Removes blanks (character 32 only, not tabs) at both ends.
std::string_view trimblanks(std::string_view text);

// The n-th ";"-separated field (from 1), trimmed of blanks, then with a leading and a trailing
// double quote removed independently. A ";" at the very start of the line is skipped; n < 1 and
// fields past the end are empty.
std::string fieldof(std::string_view line, int n);

// The trimmed text between the first "(" and the next ")" (or the end); empty without "(".
std::string bracketarg(std::string_view text);

// Game files store a ";" inside a field as character 175 ("¯" once decoded); puts it back.
std::string restoresemicolons(std::string_view text);

// A copy with every "," turned into ".", for real numbers a game file wrote with commas.
// The second name is the one the game-data loader calls; the two are the same operation.
std::string commatopoint(std::string_view text);
inline std::string commatopoint2(std::string_view text) { return commatopoint(text); }

// A Boolean as game files write it: "true"/"false" in any case, or a number (0 false, anything
// else true). False when the text is neither.
bool tryboolean(std::string_view text, bool& out);

// Swaps the red and blue bytes of a colour and clears the top byte.
int32_t swaprb(int32_t colour);

// Top-left, top-right, bottom-right, bottom-left of the picture drawn.
using Quad = std::array<floatpoint, 4>;

Quad quadrect(float left, float top, float right, float bottom);
Quad quadsize(float x, float y, float width, float height);
// The same rectangle with the picture's left edge on the right.
Quad quadsizemirror(float x, float y, float width, float height);

}  // namespace eng
