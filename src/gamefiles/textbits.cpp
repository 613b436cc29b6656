/*
 * Turns character positions into byte offsets by stepping through UTF-8 with utf8next, so the
 * substring helpers count characters rather than bytes; tryboolean accepts words or numbers.
 */
#include "gamefiles/textbits.h"

#include "state/numbers.h"
#include "state/utf8.h"

namespace eng::gf {

namespace {

// Byte offset of character p (from 1); text.size() when p is past the end.
size_t byteofchar(std::string_view text, size_t p) {
  size_t i = 0;
  // Steps over p - 1 characters: for "héllo" and p = 3, 'h' takes one byte and 'é' two, giving
  // offset 3.
  for (size_t c = 1; c < p && i < text.size(); ++c) utf8next(text, i);
  return i;
}

bool equalsnocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string fromchar(std::string_view text, size_t p) {
  return std::string(text.substr(byteofchar(text, p < 1 ? 1 : p)));
}

std::string charsat(std::string_view text, size_t p, size_t n) {
  const std::string_view rest = text.substr(byteofchar(text, p < 1 ? 1 : p));
  // Positions count from 1, so the offset of character n + 1 of rest is where the first n
  // characters end.
  return std::string(rest.substr(0, byteofchar(rest, n + 1)));
}

std::string asciichars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = utf8next(text, i);
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

bool tryboolean(std::string_view text, bool& out) {
  if (equalsnocase(text, "true")) return out = true, true;
  if (equalsnocase(text, "false")) return out = false, true;
  double d = 0;
  // The words are tried first, then an integer before a float, so "2" and "0.5" both read as true.
  if (int32_t i = 0; trystrtoint(text, i)) return out = i != 0, true;
  if (trystrtofloat(text, d)) return out = d != 0, true;
  return false;
}

}  // namespace eng::gf
