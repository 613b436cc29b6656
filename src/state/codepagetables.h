// The published Windows code pages 1250..1258, generated once by tools/gencodepages.py.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

struct CodepageEntry {
  char16_t point;  // the character
  uint8_t byte;    // its byte in the code page
};

struct CodepageTable {
  int codepage;
  const char16_t* upper;         // bytes $80..$FF; 0 where the code page leaves the byte undefined
  const CodepageEntry* reverse;  // every defined upper byte, sorted by character
  std::size_t reversecount;
};

// The table of a code page 1250..1258, nullptr for any other number.
const CodepageTable* codepagetable(int codepage);

// The byte of a character in the published table (no best fit), or -1 when the page lacks it.
int codepagebyte(const CodepageTable& table, char32_t point);

}  // namespace eng
