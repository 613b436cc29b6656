#include "state/codepage.h"

#include <algorithm>

#include "state/codepagetables.h"
#include "state/lowercase.h"
#include "state/utf8.h"

namespace eng {

namespace {

// Everything that is not one of the nine tabled pages is read as the Western page.
const CodepageTable& tablefor(int codepage) {
  const CodepageTable* table = codepagetable(codepage);
  return table ? *table : *codepagetable(1252);
}

// A character U+0080..U+00FF whose byte the page leaves undefined came from that byte.
bool undefinedbyte(const CodepageTable& table, char32_t point) {
  return point >= 0x80 && point <= 0xFF && table.upper[point - 0x80] == 0;
}

// The languages whose Windows system code page is not the Western one, by ISO 639 code.
// Languages written in two scripts follow their usual locale name and change with the
// "@latin" or "@cyrillic" modifier (below).
struct Languagepage {
  std::string_view language;
  int codepage;
};
constexpr Languagepage kLanguagepages[] = {
    // Central European.
    {"pl", 1250},
    {"cs", 1250},
    {"sk", 1250},
    {"hu", 1250},
    {"sl", 1250},
    {"hr", 1250},
    {"ro", 1250},
    {"sq", 1250},
    {"bs", 1250},
    {"sh", 1250},
    {"tk", 1250},
    // Cyrillic.
    {"ru", 1251},
    {"uk", 1251},
    {"be", 1251},
    {"bg", 1251},
    {"sr", 1251},
    {"mk", 1251},
    {"kk", 1251},
    {"ky", 1251},
    {"tt", 1251},
    {"ba", 1251},
    {"tg", 1251},
    {"mn", 1251},
    {"sah", 1251},
    {"el", 1253},
    {"tr", 1254},
    {"az", 1254},
    {"uz", 1254},
    {"he", 1255},
    {"iw", 1255},
    {"ar", 1256},
    {"fa", 1256},
    {"ur", 1256},
    {"ug", 1256},
    {"ckb", 1256},
    {"et", 1257},
    {"lv", 1257},
    {"lt", 1257},
    {"vi", 1258},
};

// A script modifier moves a language to the page of that script: Serbian and Bosnian in Latin
// letters use the Central European page, Serbian, Bosnian, Azeri and Uzbek in Cyrillic ones
// the Cyrillic page.
int withscript(std::string_view language, std::string_view modifier, int codepage) {
  if (modifier == "latin" && (language == "sr" || language == "bs")) return 1250;
  if (modifier == "cyrillic" &&
      (language == "sr" || language == "bs" || language == "az" || language == "uz"))
    return 1251;
  return codepage;
}

}  // namespace

int localecodepage(std::string_view locale) {
  const std::string language = lowercase(locale.substr(0, locale.find_first_of("_.@")));
  std::string_view modifier;
  if (const size_t at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at + 1);
    modifier = modifier.substr(0, modifier.find('.'));
  }
  int codepage = 1252;
  for (const Languagepage& l : kLanguagepages)
    if (l.language == language) codepage = l.codepage;
  return withscript(language, modifier, codepage);
}

int codepagebyte(const CodepageTable& table, char32_t point) {
  if (point < 0x80) return static_cast<int>(point);
  const CodepageEntry* end = table.reverse + table.reversecount;
  const CodepageEntry* it = std::lower_bound(
      table.reverse, end, point, [](const CodepageEntry& e, char32_t p) { return e.point < p; });
  return it != end && it->point == point ? it->byte : -1;
}

std::string decodecp(std::string_view bytes, int codepage) {
  const CodepageTable& table = tablefor(codepage);
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    unsigned char b = static_cast<unsigned char>(ch);
    char16_t point = b < 0x80 ? b : table.upper[b - 0x80];
    // An undefined byte becomes the Latin-1 character of the same value, which no table
    // holds, so that it comes back unchanged when the text is written again.
    utf8append(out, point ? point : b);
  }
  return out;
}

std::string encodecp(std::string_view utf8, int codepage) {
  const CodepageTable& table = tablefor(codepage);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t point = utf8next(utf8, pos);
    int byte = codepagebyte(table, point);
    if (byte < 0 && undefinedbyte(table, point)) byte = static_cast<int>(point);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace eng
