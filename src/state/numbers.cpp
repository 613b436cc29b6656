#include "state/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"

namespace eng {

namespace {

constexpr long double int64limit = 9223372036854775808.0L;  // 2^63

// Ticks within which a non-finite rounding met again counts as the same one repeating: a
// second of play, far more than the ticks between two frames (at most 8).
constexpr int64_t kRepeatticks = 50;

// Whether this rounding of a non-finite value was already reported within the last ticks. Such
// a value mostly comes from one broken formula that a tick step or the drawing meets again
// every time; it is reported once while that goes on.
bool repeating(const std::string& line) {
  Engine& s = state();
  int64_t now = s.scriptrun.tick;
  auto [seen, fresh] = s.konsole.nonfiniteseen.try_emplace(line, now);
  bool again = !fresh && now >= seen->second && now - seen->second <= kRepeatticks;
  seen->second = now;
  return again;
}

// A value no whole number can hold: the game goes on with 0, and the console says why.
int64_t unrepresentable(const char* what, long double x) {
  std::string line =
      std::string(what) + ": " + floattostr(static_cast<double>(x)) + " is no whole number, 0 used";
  if (std::isfinite(x) || !repeating(line)) syslog(line);
  return 0;
}

bool inint64(long double x) { return x >= -int64limit && x < int64limit; }

}  // namespace

// Half to even without depending on the floating-point rounding mode.
long double roundreal(long double x) {
  if (!std::isfinite(x)) return x;
  long double f = std::floor(x);
  long double d = x - f;
  if (d > 0.5L) return f + 1;
  if (d < 0.5L) return f;
  return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

int64_t roundl(long double x) {
  if (!std::isfinite(x)) return unrepresentable("Round", x);
  long double r = roundreal(x);
  if (!inint64(r)) return unrepresentable("Round", x);
  return static_cast<int64_t>(r);
}

int32_t round32(long double x) {
  if (!std::isfinite(x)) return static_cast<int32_t>(unrepresentable("Round", x));
  long double r = roundreal(x);
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(unrepresentable("Round", x));
  return static_cast<int32_t>(r);
}

int64_t roundratio(int64_t num, int64_t den) {
  if (den == 0) {
    syslog("Round: division of " + inttostr(num) + " by zero, 0 used");
    return 0;
  }
  __int128 n = num, d = den;
  if (d < 0) n = -n, d = -d;
  __int128 q = n / d, r = n % d;  // truncated: r has the sign of n
  __int128 twice = 2 * (r < 0 ? -r : r);
  if (twice > d || (twice == d && q % 2 != 0)) q += r < 0 ? -1 : 1;
  if (q < std::numeric_limits<int64_t>::min() || q > std::numeric_limits<int64_t>::max()) {
    syslog("Round: " + inttostr(num) + " / " + inttostr(den) + " is no whole number, 0 used");
    return 0;
  }
  return static_cast<int64_t>(q);
}

int64_t truncl(long double x) {
  if (!std::isfinite(x)) return unrepresentable("Trunc", x);
  long double t = std::trunc(x);
  if (!inint64(t)) return unrepresentable("Trunc", x);
  return static_cast<int64_t>(t);
}

std::string inttostr(int64_t v) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

namespace {

// The 15 significant digits of v (trailing zeros dropped) and its decimal exponent.
struct Decimal {
  bool negative;
  std::string digits;
  int exponent;
};

Decimal decompose(double v) {
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string_view s(buf, res.ptr - buf);
  Decimal d{s[0] == '-', {}, 0};
  if (d.negative) s.remove_prefix(1);
  std::size_t e = s.find('e');
  for (char c : s.substr(0, e))
    if (c != '.') d.digits += c;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  std::string_view exp = s.substr(e + 1);
  if (exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
  return d;
}

std::string fixedform(const Decimal& d) {
  const std::string& g = d.digits;
  int point = d.exponent + 1;  // digits before the decimal point
  if (point <= 0) return "0." + std::string(-point, '0') + g;
  if (point >= static_cast<int>(g.size())) return g + std::string(point - g.size(), '0');
  return g.substr(0, point) + "." + g.substr(point);
}

std::string exponentform(const Decimal& d) {
  std::string mantissa = d.digits.substr(0, 1);
  if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
  return mantissa + "E" + std::to_string(d.exponent);
}

}  // namespace

std::string floattostr(double v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  if (v == 0) return "0";
  Decimal d = decompose(v);
  bool exponent = d.exponent >= 15 || d.exponent < -5;
  return (d.negative ? "-" : "") + (exponent ? exponentform(d) : fixedform(d));
}

namespace {

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "$1F", "0x1F": up to eight hex digits, taken as the 32 bits of the result.
bool parsehex(std::string_view s, bool negative, int32_t& out) {
  if (s.empty() || s.size() > 8) return false;
  uint32_t v = 0;
  for (char c : s) {
    int h = hexdigit(c);
    if (h < 0) return false;
    v = v * 16 + h;
  }
  out = static_cast<int32_t>(negative ? 0u - v : v);
  return true;
}

bool parsedecimal(std::string_view s, bool negative, int32_t& out) {
  if (s.empty()) return false;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

bool trystrtoint(std::string_view text, int32_t& out) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  if (!s.empty() && s.front() == '$') return parsehex(s.substr(1), negative, out);
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    return parsehex(s.substr(2), negative, out);
  return parsedecimal(s, negative, out);
}

int32_t strtoint(std::string_view text) {
  int32_t v;
  if (!trystrtoint(text, v))
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
  return v;
}

bool trystrtoreal(std::string_view text, long double& out) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  // from_chars would also take "inf", "nan" and hex forms, which are no number texts here.
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.')) return false;
  long double v;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  out = negative ? -v : v;
  return true;
}

bool trystrtofloat(std::string_view text, double& out) {
  long double v;
  if (!trystrtoreal(text, v) || std::fabs(v) > std::numeric_limits<double>::max()) return false;
  out = static_cast<double>(v);
  return true;
}

double strtofloat(std::string_view text) {
  double v;
  if (!trystrtofloat(text, v))
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
  return v;
}

}  // namespace eng
