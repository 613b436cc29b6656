/*
 * Decodes UTF-8 one code point at a time and encodes code points back in one to four bytes.
 * Overlong forms, surrogates, values above U+10FFFF, cut-off sequences and broken sequences each
 * give U+FFFD and advance a single byte. The character-position helpers walk with utf8next from
 * the start of the text. Each bad byte therefore counts as one character, and finding a position
 * takes time linear in the text.
 */
#include "state/utf8.h"

namespace eng {

namespace {

// Continuation bytes have the form 10xxxxxx.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Lead byte → sequence length and the smallest code point that length may carry (to refuse
// overlong forms); 0 length for a byte that cannot start a sequence.
struct Lead {
  int length;
  char32_t bits;
  char32_t minimum;
};

Lead leadof(unsigned char c) {
  if (c < 0x80) return {1, c, 0};
  if ((c & 0xE0) == 0xC0) return {2, char32_t(c & 0x1F), 0x80};
  if ((c & 0xF0) == 0xE0) return {3, char32_t(c & 0x0F), 0x800};
  if ((c & 0xF8) == 0xF0) return {4, char32_t(c & 0x07), 0x10000};
  // A continuation byte, or 0xF8 to 0xFF, cannot start a sequence.
  return {0, 0, 0};
}

// Byte offset of character p (from 1); text.size() when p is past the end.
std::size_t byteofchar(std::string_view text, std::size_t p) {
  std::size_t i = 0;
  // Stops at the end, so a p beyond the character count gives text.size(), and p of 0 or 1 gives
  // 0.
  for (std::size_t c = 1; c < p && i < text.size(); ++c) utf8next(text, i);
  return i;
}

}  // namespace

char32_t utf8next(std::string_view text, std::size_t& pos) {
  // pos must be below text.size().
  Lead lead = leadof(static_cast<unsigned char>(text[pos]));
  if (lead.length == 0 || pos + lead.length > text.size()) {
    ++pos;
    // With pos in range, an ASCII byte never fails the bound check, so this path gives U+FFFD for
    // a bad lead byte or for a sequence cut off by the end.
    return lead.length == 1 ? lead.bits : badcodepoint;
  }
  char32_t point = lead.bits;
  for (int i = 1; i < lead.length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[pos + i]);
    // Only the lead byte is consumed, so the byte that broke the sequence is read again as a
    // possible lead: E2 41 gives U+FFFD, then 'A'.
    if (!continuation(c)) {
      ++pos;
      return badcodepoint;
    }
    point = (point << 6) | (c & 0x3F);
  }
  // For example, C0 80 decodes to 0, which is below the two-byte minimum of 0x80, so this overlong
  // form is refused.
  bool valid = point >= lead.minimum && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
  if (!valid) {
    ++pos;
    return badcodepoint;
  }
  pos += lead.length;
  return point;
}

void utf8append(std::string& out, char32_t point) {
  // Values that cannot be encoded are replaced first, so the appended bytes are always
  // well-formed.
  if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) point = badcodepoint;
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

std::size_t utf8length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) utf8next(text, pos);
  return count;
}

std::string fromchar(std::string_view text, std::size_t p) {
  // Positions below 1 count as 1.
  return std::string(text.substr(byteofchar(text, p < 1 ? 1 : p)));
}

std::string charsat(std::string_view text, std::size_t p, std::size_t n) {
  const std::string_view rest = text.substr(byteofchar(text, p < 1 ? 1 : p));
  // byteofchar(rest, n + 1) is the byte where character n + 1 begins, so the cut keeps whole
  // characters: "aéb" with p 2 and n 1 gives rest "éb", cut at byte 2, which is "é".
  return std::string(rest.substr(0, byteofchar(rest, n + 1)));
}

std::string asciichars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = utf8next(text, i);
    // Each malformed byte gives its own '?', since utf8next steps one byte over it.
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

}  // namespace eng
