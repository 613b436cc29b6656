/*
 * Turns a case description into a test name, one character at a time, by joining word pieces.
 */
#include "casename.h"

namespace testing_support {

std::string casename(std::string_view text) {
  std::string name;
  bool gap = false;
  auto word = [&](std::string_view w) {
    // An underscore goes in only when a piece follows and something comes before it. For example,
    // "a <= b" becomes "a_lt_eq_b".
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += w;
  };
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
      word(std::string_view(&c, 1));
    else if (c == '<')
      gap = true, word("lt");
    else if (c == '>')
      gap = true, word("gt");
    else if (c == '=')
      gap = true, word("eq");
    else
      gap = true;
  }
  return name.empty() ? "empty" : name;
}

}  // namespace testing_support
