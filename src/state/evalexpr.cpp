#include "state/evalexpr.h"

#include <cmath>
#include <vector>

#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/substitute.h"

namespace eng {

namespace {

bool isoperator(char c) { return c == '*' || c == '+' || c == '-' || c == '/' || c == ':'; }

bool isdigit(char c) { return c >= '0' && c <= '9'; }

// "1E-6" is one number: a real variable or a relative base written in exponent form would
// otherwise be cut at its own sign and fail as "1E".
bool exponentsign(std::string_view expr, std::size_t i) {
  return i >= 2 && (expr[i - 1] == 'E' || expr[i - 1] == 'e') && isdigit(expr[i - 2]);
}

long double readnumber(std::string_view piece) {
  if (piece.empty()) return 0;  // an operator at the very end
  long double v;
  if (!trystrtoreal(piece, v))
    throw ConversionError("'" + std::string(piece) + "' is not a valid floating point value");
  return v;
}

struct Term {
  char op;  // the operator in front of it; '+' for the first
  long double value;
};

// Numbers and the operators between them, scanning from the second character: an operator ends
// the number before it only when at least one character lies since the previous split.
std::vector<Term> split(std::string_view expr) {
  std::vector<Term> terms;
  char op = '+';
  std::size_t start = 0;
  for (std::size_t i = 1; i < expr.size(); ++i) {
    if (!isoperator(expr[i]) || i == start || exponentsign(expr, i)) continue;
    terms.push_back({op, readnumber(expr.substr(start, i - start))});
    op = expr[i];
    start = i + 1;
  }
  terms.push_back({op, readnumber(expr.substr(std::min(start, expr.size())))});
  return terms;
}

long double apply(char op, long double a, long double b) {
  switch (op) {
    case '*':
      return a * b;
    case '/':
      return a / b;
    case ':':
      return roundreal(a / b);
    case '+':
      return a + b;
    default:
      return a - b;
  }
}

}  // namespace

long double evalarith(std::string_view expr) {
  // Products and quotients fold into the term before them; then the sums, left to right.
  std::vector<Term> sums;
  for (const Term& t : split(expr)) {
    bool binds = t.op == '*' || t.op == '/' || t.op == ':';
    if (binds && !sums.empty())
      sums.back().value = apply(t.op, sums.back().value, t.value);
    else
      sums.push_back(t);
  }
  long double value = 0;
  for (const Term& t : sums) value = apply(t.op, value, t.value);
  return value;
}

std::string evalexpr(std::string_view text) {
  Engine& e = state();
  std::string expr = substitutevars(text, true);
  std::erase(expr, ' ');
  if (expr.empty()) return "0";
  if (isoperator(expr[0])) expr = floattostr(e.exprfloat) + expr;
  std::string sign;
  if (expr[0] == '<' || expr[0] == '>') sign = expr.substr(0, 1), expr.erase(0, 1);
  if (!expr.empty() && expr[0] == '~') expr[0] = '-';
  long double value = evalarith(expr);
  if (!std::isfinite(value)) {
    // A division by zero: the script goes on with 0 rather than with an infinite value.
    syslog("'" + std::string(text) + "' is no finite number (a division by zero), 0 used");
    e.exprresult = 0;
    return "0";
  }
  e.exprresult = static_cast<double>(roundreal(value / 0.001L) * 0.001L);
  return sign + inttostr(roundl(value));
}

}  // namespace eng
