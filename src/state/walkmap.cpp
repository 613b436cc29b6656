#include "state/walkmap.h"

#include <algorithm>
#include <cstring>

#include "state/errors.h"
#include "state/tables.h"

namespace eng {

namespace {
constexpr int kCells = Walkmap::kWidth * Walkmap::kHeight;
constexpr uint8_t kBlockedBit = 1;
constexpr uint8_t kScriptBit = 2;
}  // namespace

Walkmap::Walkmap(const Walkmap& o) : scripts(o.scripts) {
  if (o.cells) {
    cells = std::make_unique<uint8_t[]>(kCells);
    std::memcpy(cells.get(), o.cells.get(), kCells);
  }
}

Walkmap& Walkmap::operator=(const Walkmap& o) {
  if (this != &o) *this = Walkmap(o);
  return *this;
}

int Walkmap::cellindex(int x, int y) {
  if (x < 1 || x > kWidth) listindexerror("walkmap x", x, 1, kWidth);
  if (y < 1 || y > kHeight) listindexerror("walkmap y", y, 1, kHeight);
  return (x - 1) * kHeight + (y - 1);
}

uint8_t& Walkmap::cellref(int x, int y) {
  int i = cellindex(x, y);
  if (!cells) cells = std::make_unique<uint8_t[]>(kCells);  // zeroed
  return cells[i];
}

uint8_t Walkmap::blocked(int x, int y) const {
  int i = cellindex(x, y);
  return cells ? (cells[i] & kBlockedBit) : 0;
}

uint8_t Walkmap::has_script(int x, int y) const {
  int i = cellindex(x, y);
  return cells ? ((cells[i] & kScriptBit) ? 1 : 0) : 0;
}

void Walkmap::setblocked(int x, int y, uint8_t v) {
  uint8_t& c = cellref(x, y);
  c = v ? (c | kBlockedBit) : (c & ~kBlockedBit);
}

void Walkmap::sethas_script(int x, int y, uint8_t v) {
  uint8_t& c = cellref(x, y);
  c = v ? (c | kScriptBit) : (c & ~kScriptBit);
}

const stringlist& Walkmap::script(int x, int y) const {
  auto it = scripts.find(cellindex(x, y));
  return it == scripts.end() ? emptyentry<stringlist>() : it->second;
}

stringlist& Walkmap::scriptref(int x, int y) { return scripts[cellindex(x, y)]; }

void Walkmap::fill(uint8_t blockedvalue, uint8_t has_scriptvalue) {
  uint8_t v = static_cast<uint8_t>((blockedvalue ? kBlockedBit : 0) | (has_scriptvalue ? kScriptBit : 0));
  if (!cells) cells = std::make_unique<uint8_t[]>(kCells);
  std::fill_n(cells.get(), kCells, v);
}

}  // namespace eng
