// A room's walk map: 192 by 96 cells, x outer, y inner, each cell with `blocked`, `has_script`
// and a script list. A thousand rooms of full cells would take most of a gigabyte, so the map
// keeps one byte per cell (allocated on the first write) and the scripts of the few cells that
// have one in a sparse map. A map that was never written reads as all zero, like a zeroed table.
//
// Every x outside 1..192 or y outside 1..96 raises the list-index error.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "state/basictypes.h"

namespace eng {

class Walkmap {
 public:
  static constexpr int kWidth = 192;
  static constexpr int kHeight = 96;

  Walkmap() = default;
  Walkmap(const Walkmap& o);
  Walkmap& operator=(const Walkmap& o);
  Walkmap(Walkmap&&) noexcept = default;
  Walkmap& operator=(Walkmap&&) noexcept = default;

  uint8_t blocked(int x, int y) const;
  uint8_t has_script(int x, int y) const;
  void setblocked(int x, int y, uint8_t v);
  void sethas_script(int x, int y, uint8_t v);

  // The whole map's `blocked` as rows, y = 1 first, each x = 1 first: one pass for whoever reads
  // the map a row at a time (the save games), where a row's cells lie kHeight apart.
  using Row = std::array<uint8_t, kWidth>;
  using Rows = std::array<Row, kHeight>;
  void blockedrows(Rows& out) const;
  // Sets row y's `blocked` from kWidth values, x = 1 first (any non-zero value counts as 1).
  void setblockedrow(int y, const uint8_t* values);

  // The cell's script for reading: empty when the cell has none.
  const stringlist& script(int x, int y) const;
  // The cell's script for writing (made on first use).
  stringlist& scriptref(int x, int y);

  // Every cell to the given values (the cell scripts stay): what the loader does before it reads
  // a room's walk-map line.
  void fill(uint8_t blockedvalue, uint8_t has_scriptvalue);
  // Every cell script gone (the cells' flags stay): the release of the lists at the close.
  void clearscripts() { scripts.clear(); }
  // True once any cell was written.
  bool allocated() const { return cells != nullptr; }

 private:
  static int cellindex(int x, int y);
  uint8_t& cellref(int x, int y);

  // Bit 0 is blocked, bit 1 has_script. Only the bit carries the value: any non-zero value
  // written counts as 1, as the loader only ever writes 0 or 1.
  std::unique_ptr<uint8_t[]> cells;
  std::map<int, stringlist> scripts;  // by cellindex
};

}  // namespace eng
