/*
 * Stores the walk map's flags in one byte array made on demand, column by column, at index (x - 1)
 * * kHeight + (y - 1). Cell scripts sit in an ordered map keyed by the same index. Reads of a map
 * never written see zeros without allocating; the first write or fill allocates the zeroed array.
 * Every coordinate passes through cellindex, which raises the list-index error when out of range.
 * blockedrows turns the columns into rows with 8-by-8 byte transposes, and setblockedrow writes a
 * row by stepping kHeight bytes.
 */
#include "state/walkmap.h"

#include <algorithm>
#include <cstring>

#include "state/errors.h"
#include "state/tables.h"

namespace eng {

namespace {
// 192 × 96 = 18432 cells, one byte each.
constexpr int kCells = Walkmap::kWidth * Walkmap::kHeight;
constexpr uint8_t kBlockedBit = 1;
constexpr uint8_t kScriptBit = 2;
}  // namespace

// The copy gets its own array, so the two maps never share cells; an unallocated source leaves the
// copy unallocated.
Walkmap::Walkmap(const Walkmap& o) : scripts(o.scripts) {
  if (o.cells) {
    cells = std::make_unique<uint8_t[]>(kCells);
    std::memcpy(cells.get(), o.cells.get(), kCells);
  }
}

Walkmap& Walkmap::operator=(const Walkmap& o) {
  // Builds a copy with the copy constructor and moves it in, which releases the old array.
  if (this != &o) *this = Walkmap(o);
  return *this;
}

int Walkmap::cellindex(int x, int y) {
  if (x < 1 || x > kWidth) listindexerror("walkmap x", x, 1, kWidth);
  if (y < 1 || y > kHeight) listindexerror("walkmap y", y, 1, kHeight);
  // For example, x 2 and y 3 give 1 * 96 + 2 = 98: one column's cells are adjacent, and
  // neighbouring x lie 96 apart.
  return (x - 1) * kHeight + (y - 1);
}

uint8_t& Walkmap::cellref(int x, int y) {
  int i = cellindex(x, y);
  // Only writers allocate; the const readers give 0 for an absent array.
  if (!cells) cells = std::make_unique<uint8_t[]>(kCells);  // zeroed
  return cells[i];
}

uint8_t Walkmap::blocked(int x, int y) const {
  int i = cellindex(x, y);
  // Masked to bit 0, so the result is 0 or 1.
  return cells ? (cells[i] & kBlockedBit) : 0;
}

uint8_t Walkmap::has_script(int x, int y) const {
  int i = cellindex(x, y);
  return cells ? ((cells[i] & kScriptBit) ? 1 : 0) : 0;
}

void Walkmap::setblocked(int x, int y, uint8_t v) {
  uint8_t& c = cellref(x, y);
  // Only bit 0 changes; the cell's script bit keeps its value.
  c = v ? (c | kBlockedBit) : (c & ~kBlockedBit);
}

void Walkmap::sethas_script(int x, int y, uint8_t v) {
  uint8_t& c = cellref(x, y);
  c = v ? (c | kScriptBit) : (c & ~kScriptBit);
}

// Eight columns of eight cells, each column one word (row k in byte k), turned into eight rows
// (column k in byte k) by swapping ever larger blocks of bytes.
void Walkmap::blockedrows(Rows& out) const {
  static_assert(kWidth % 8 == 0 && kHeight % 8 == 0);
  if (!cells) {
    // A map never written has no blocked cell.
    for (Row& row : out) row.fill(0);
    return;
  }
  // Keeps only bit 0 in each of the eight cells of a word.
  constexpr uint64_t kBlockedBits = 0x0101010101010101ULL * kBlockedBit;
  for (int x0 = 0; x0 < kWidth; x0 += 8)
    for (int y0 = 0; y0 < kHeight; y0 += 8) {
      uint64_t w[8];
      for (int i = 0; i < 8; ++i) {
        std::memcpy(&w[i], cells.get() + (x0 + i) * kHeight + y0, 8);
        w[i] &= kBlockedBits;
      }
      for (int i : {0, 2, 4, 6}) {
        // XOR swap: t holds where the exchanged blocks differ, and applying it to both trades
        // them. This step trades single bytes between word pairs; the next two trade 2-byte blocks
        // between words two apart, then 4-byte blocks between words four apart.
        const uint64_t t = ((w[i] >> 8) ^ w[i + 1]) & 0x00FF00FF00FF00FFULL;
        w[i + 1] ^= t;
        w[i] ^= t << 8;
      }
      for (int i : {0, 1, 4, 5}) {
        const uint64_t t = ((w[i] >> 16) ^ w[i + 2]) & 0x0000FFFF0000FFFFULL;
        w[i + 2] ^= t;
        w[i] ^= t << 16;
      }
      for (int i : {0, 1, 2, 3}) {
        const uint64_t t = ((w[i] >> 32) ^ w[i + 4]) & 0x00000000FFFFFFFFULL;
        w[i + 4] ^= t;
        w[i] ^= t << 32;
      }
      for (int k = 0; k < 8; ++k)
        std::memcpy(out[static_cast<std::size_t>(y0 + k)].data() + x0, &w[k], 8);
    }
}

void Walkmap::setblockedrow(int y, const uint8_t* values) {
  // cellref(1, y) checks y, allocates if needed and gives the row's first cell; each further x is
  // kHeight bytes on. values must hold kWidth entries.
  uint8_t* c = &cellref(1, y);
  for (int x = 0; x < kWidth; ++x) {
    uint8_t& cell = c[x * kHeight];
    cell = values[x] ? (cell | kBlockedBit) : (cell & ~kBlockedBit);
  }
}

const stringlist& Walkmap::script(int x, int y) const {
  auto it = scripts.find(cellindex(x, y));
  // find does not insert, so reading an empty cell never grows the map.
  return it == scripts.end() ? emptyentry<stringlist>() : it->second;
}

// operator[] makes an empty list on first use; the has_script bit is left as it is.
stringlist& Walkmap::scriptref(int x, int y) { return scripts[cellindex(x, y)]; }

void Walkmap::fill(uint8_t blockedvalue, uint8_t has_scriptvalue) {
  uint8_t v =
      static_cast<uint8_t>((blockedvalue ? kBlockedBit : 0) | (has_scriptvalue ? kScriptBit : 0));
  if (!cells) cells = std::make_unique<uint8_t[]>(kCells);
  // Allocates even when both values are 0, so allocated() is true afterwards.
  std::fill_n(cells.get(), kCells, v);
}

}  // namespace eng
