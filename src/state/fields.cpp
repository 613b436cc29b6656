/*
 * Text helpers for ';'-separated game-file lines: fieldof finds a field with rawfield and trims it
 * with trimblanks, while the others convert single values such as bracketed arguments, stored
 * semicolons, commas, Booleans, colour bytes and drawing quads.
 */
#include "state/fields.h"

#include <algorithm>

#include "state/lowercase.h"
#include "state/numbers.h"

namespace eng {

std::string_view trimblanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

namespace {

// Walks the fields the way the game files were written: the ";" that ends a field is skipped
// at the start of the next one, which is also why a ";" opening the line is skipped.
std::string_view rawfield(std::string_view line, int n) {
  std::size_t p = 0;
  std::size_t start = 0, end = 0;
  for (int k = 0; k < n; ++k) {
    // Example: in 'a;;b', field 2 skips the ';' at position 1 and stops at the next ';', so it is
    // empty, and field 3 is 'b'.
    if (p < line.size() && line[p] == ';') ++p;
    start = p;
    while (p < line.size() && line[p] != ';') ++p;
    end = p;
  }
  return line.substr(start, end - start);
}

}  // namespace

std::string fieldof(std::string_view line, int n) {
  if (n < 1) return {};
  std::string_view field = trimblanks(rawfield(line, n));
  // The quotes are removed after the trim, so blanks just inside a quote are kept.
  if (!field.empty() && field.front() == '"') field.remove_prefix(1);
  if (!field.empty() && field.back() == '"') field.remove_suffix(1);
  return std::string(field);
}

std::string bracketarg(std::string_view text) {
  std::size_t open = text.find('(');
  if (open == std::string_view::npos) return {};
  std::string_view rest = text.substr(open + 1);
  return std::string(trimblanks(rest.substr(0, rest.find(')'))));
}

std::string restoresemicolons(std::string_view text) {
  constexpr std::string_view stored = "\u00AF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The stored mark is matched as one whole multibyte sequence; every other byte, including the
    // bytes of other characters, is copied unchanged.
    if (text.substr(i, stored.size()) == stored) {
      out += ';';
      i += stored.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string commatopoint(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), ',', '.');
  return out;
}

bool tryboolean(std::string_view text, bool& out) {
  const std::string word = lowercase(text);
  if (word == "true") return out = true, true;
  if (word == "false") return out = false, true;
  double d = 0;
  // The words come first; a text the whole-number parse rejects is then tried as a real, so any
  // nonzero real counts as true.
  if (int32_t i = 0; trystrtoint(text, i)) return out = i != 0, true;
  if (trystrtofloat(text, d)) return out = d != 0, true;
  return false;
}

int32_t swaprb(int32_t colour) {
  uint32_t c = static_cast<uint32_t>(colour);
  // Example: 0x12345678 keeps green 0x56, moves blue 0x78 up and red 0x34 down, and gives
  // 0x00785634.
  return static_cast<int32_t>((c & 0xFF00u) | ((c >> 16) & 0xFFu) | ((c << 16) & 0xFF0000u));
}

Quad quadrect(float left, float top, float right, float bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

Quad quadsize(float x, float y, float width, float height) {
  return quadrect(x, y, x + width, y + height);
}

Quad quadsizemirror(float x, float y, float width, float height) {
  // The corners run right to left along the top and the bottom, so the picture's left edge lands
  // at x + width.
  return {{{x + width, y}, {x, y}, {x, y + height}, {x + width, y + height}}};
}

}  // namespace eng
