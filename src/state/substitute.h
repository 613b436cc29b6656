// Variable references in script arguments and on-screen texts: "[name]" is replaced by the
// current value of the thing named (a game variable, the mouse, a character's position, the
// time, the room...). One level of nesting is allowed: "[a[b]c]" looks up a, b's value, c.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// The text with every reference replaced; floatmode gives number variables their real value.
// An unknown name gives "0", "[empty]" and an empty text variable nothing. A reference left
// open at the end is dropped. A text that begins with a reference whose value begins with "-"
// gets "~" in its place, so that evalexpr reads a negative number, not a relative one.
std::string substitutevars(std::string_view text, bool floatmode);

// Replaces the references inside a name (one level); whole-number values, unknown names empty.
std::string resolvevar(std::string_view name);

// Puts (name, index) in front of the recently used number variables; the 20th falls off.
bool pushrecentnum(std::string_view name, int32_t index);

}  // namespace eng
