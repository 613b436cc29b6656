#include "gamefiles/textbits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng::gf {

namespace {

// Length in bytes of the character starting at text[i]; a broken sequence counts as one byte.
size_t charlen(std::string_view text, size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (i + n > text.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// Byte offset of character p (from 1); text.size() when p is past the end.
size_t byteofchar(std::string_view text, size_t p) {
  size_t i = 0;
  for (size_t c = 1; c < p && i < text.size(); ++c) i += charlen(text, i);
  return i;
}

std::string_view trimblanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool equalsnocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string fieldof(std::string_view line, int n) {
  if (n < 1) return {};
  size_t p = 0;
  std::string field;
  for (int k = 0; k < n; ++k) {
    field.clear();
    // The ";" that ended the previous field is the first character here and is skipped.
    do {
      if (p < line.size() && line[p] != ';') field += line[p];
      ++p;
    } while (p < line.size() && line[p] != ';');
  }
  std::string_view f = trimblanks(field);
  if (!f.empty() && f.front() == '"') f.remove_prefix(1);
  if (!f.empty() && f.back() == '"') f.remove_suffix(1);
  return std::string(f);
}

size_t charcount(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i += charlen(text, i)) ++n;
  return n;
}

std::string fromchar(std::string_view text, size_t p) {
  if (p < 1) p = 1;
  return std::string(text.substr(byteofchar(text, p)));
}

std::string charsat(std::string_view text, size_t p, size_t n) {
  if (p < 1) p = 1;
  const size_t a = byteofchar(text, p);
  const std::string_view rest = text.substr(a);
  return std::string(rest.substr(0, byteofchar(rest, n + 1)));
}

std::string asciichars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = charlen(text, i);
    out += n == 1 && static_cast<unsigned char>(text[i]) < 0x80 ? text[i] : '?';
    i += n;
  }
  return out;
}

std::string lowercase(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b >= 'A' && b <= 'Z') {
      out[i] = static_cast<char>(b - 'A' + 'a');
    } else if (b == 0xC3 && i + 1 < out.size()) {
      // U+00C0..U+00DE (but U+00D7, the multiplication sign) lower-case by adding 0x20.
      const auto c = static_cast<unsigned char>(out[i + 1]);
      if (c >= 0x80 && c <= 0x9E && c != 0x97) out[i + 1] = static_cast<char>(c + 0x20);
      ++i;
    }
  }
  return out;
}

std::string restoresemicolons(std::string_view text) {
  // Character 175 (U+00AF) is two bytes in UTF-8.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xAF') {
      out += ';';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

int32_t swaprb(int32_t colour) {
  const auto c = static_cast<uint32_t>(colour);
  return static_cast<int32_t>((c & 0xFF00u) | ((c >> 16) & 0xFFu) | ((c << 16) & 0xFF0000u));
}

bool trywhole(std::string_view text, int32_t& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool tryreal(std::string_view text, double& out) {
  text = trimblanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool tryboolean(std::string_view text, bool& out) {
  if (equalsnocase(text, "true")) return out = true, true;
  if (equalsnocase(text, "false")) return out = false, true;
  int32_t i = 0;
  if (trywhole(text, i)) return out = i != 0, true;
  double d = 0;
  if (tryreal(text, d)) return out = d != 0, true;
  return false;
}

int64_t roundhalfeven(long double x) {
  if (!std::isfinite(x) || std::fabs(x) > 9.2e18L) return 0;
  // The default floating-point rounding mode rounds halves to the even neighbour.
  return static_cast<int64_t>(std::nearbyintl(x));
}

}  // namespace eng::gf
