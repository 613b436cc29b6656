/*
 * Picks the inventory list on screen and maps its scrolled entries onto grid cells.
 */
#include "world/inventorygrid.h"

#include <algorithm>

namespace eng {

ShownInventory showninventory(const std::string& player) {
  const Engine& s = state();
  const int32_t k = s.currentinventory;
  if (k < 1 || k > 5) return {};
  if (player == kNobody)
    return {&s.inventorylists.get(k), &s.inventorycounts.get(k), int32_t(s.inventoryscroll.get(k))};
  for (int32_t i = 1; i <= kRoomcharPassCap; ++i) {
    const Rroomchar& c = s.roomchars.get(i);
    if (c.instance == player)
      return {&c.inventory.get(k), &c.inventorycount.get(k), c.inventory_pos.get(k)};
  }
  return {};
}

int32_t itemnamed(const std::string& name) {
  const Engine& s = state();
  for (int32_t i = 1; i <= s.itemcount && s.items.has(i); ++i)
    if (s.items.get(i).name == name) return i;
  return 0;
}

std::vector<GridCell> visiblecells(int64_t count, int64_t scroll, int32_t cols, int32_t rows) {
  std::vector<GridCell> cells;
  if (cols < 1 || rows < 1) return cells;
  // Example: count 10, scroll 3, a 4 × 2 grid. Entry 3 has m 0 and goes to cell (1, 1), entry 7
  // has m 4 and goes to (1, 2), and entry 10 goes to (4, 2). A scroll below 1 starts at entry 1
  // and leaves the cells before it empty.
  for (int64_t n = std::max<int64_t>(1, scroll); n <= count; ++n) {
    const int64_t m = n - scroll;  // the cells before this entry's, row by row
    const int64_t j = m / cols + 1;
    // n only grows, so once one entry falls below the grid, every later one does too.
    if (j > rows) break;
    cells.push_back({int32_t(m % cols + 1), int32_t(j), n});
  }
  // Cells come out row by row, and this reorders them column by column.
  std::sort(cells.begin(), cells.end(), [](const GridCell& a, const GridCell& b) {
    return a.i != b.i ? a.i < b.i : a.j < b.j;
  });
  return cells;
}

}  // namespace eng
