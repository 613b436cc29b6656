// Numbers as the engine computes and writes them: Round is half-to-even, Trunc and div cut
// toward zero, number texts are locale-free with the point as decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Round half to even, on long double so that products like 50 * 2.55 land on 127.5 exactly
// enough to give 128. A non-finite value or one outside int64 gives 0 and one console line.
int64_t roundl(long double x);
// The same, clamped to the int32 range caller fields are (0 and a console line outside it).
int32_t round32(long double x);
// Round half to even of the exact ratio num/den (den != 0; 0 and a console line otherwise).
int64_t roundratio(int64_t num, int64_t den);
// Truncation toward zero, with the same guard as roundl.
int64_t truncl(long double x);
// Round half to even kept as a real number: no range limit, a non-finite value stays as it is.
long double roundreal(long double x);

// Decimal text of a whole number.
std::string inttostr(int64_t v);
// A real number in general form: up to 15 significant digits, no trailing zeros, exponent
// form as "1E15" / "1E-6" where the general format switches to it.
std::string floattostr(double v);

// Whole-number text to int32 (decimal, optional sign, "$" hex as game files may write it);
// raises ConversionError "'<text>' is not a valid integer value" otherwise.
int32_t strtoint(std::string_view text);
// The same, without raising: false when the text is not a whole number.
bool trystrtoint(std::string_view text, int32_t& out);
// Real-number text (point as separator) to double; raises ConversionError
// "'<text>' is not a valid floating point value" otherwise.
double strtofloat(std::string_view text);
bool trystrtofloat(std::string_view text, double& out);
// The same at extended precision, for arithmetic whose result is rounded ("2.55*50" is 128).
bool trystrtoreal(std::string_view text, long double& out);

}  // namespace eng
