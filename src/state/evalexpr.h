// Script arithmetic: numeric arguments are evaluated after their references are substituted.
// "*", "/" and ":" (division rounded to a whole number) bind before "+" and "-"; a leading
// operator makes the expression relative to the value being changed (`exprfloat`).
#pragma once

#include <string>
#include <string_view>

namespace eng {

// The value of a substituted, blank-free expression such as "10-2*3" or "2*-3" (a sign right
// after an operator belongs to the number; an operator at the end adds a 0). A piece that is no
// number raises ConversionError. A division by zero gives a non-finite value, not an error.
long double evalarith(std::string_view expr);

// Substitutes the references (real values), drops blanks, puts `exprfloat` in front of a
// relative expression, and returns the kept "<" or ">" followed by the rounded value. Sets
// `exprresult` to the value rounded to three decimals. A non-finite value (a division by zero)
// gives "0" and `exprresult` 0, with one console line.
std::string evalexpr(std::string_view text);

}  // namespace eng
