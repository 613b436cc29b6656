// The inventory the player sees and the grid cells that show its entries: one
// reading for the item animation, the drawing of item grids and the mouse's hit
// test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/mainvars.h"

namespace eng {

// The inventory shown (number `currentinventory`): the player's own, or the
// global one while nobody is the player, with its counts and the number of its
// first visible entry. Null names when the player is none of the first 127 room
// characters or the number is outside 1..5.
struct ShownInventory {
  const stringlist* names = nullptr;
  const TIntegerList* counts = nullptr;
  int32_t scroll = 0;
};
ShownInventory showninventory(const std::string& player);

// The first item of that name, 0 when there is none.
int32_t itemnamed(const std::string& name);

// A grid cell that shows an entry: column i and row j from 1, and the entry's
// number n from 1.
struct GridCell {
  int32_t i = 0, j = 0;
  int64_t n = 0;
};

// The cells of a grid of `cols` × `rows` that show an entry of a list of
// `count` scrolled to `scroll`: cell (i, j) shows entry scroll + cols × (j - 1)
// + i - 1, and a cell whose entry is not in the list stays empty. In column
// order (i, then j), the order grids are drawn and hit in. Found from the
// entries, so a grid a broken game file makes millions of cells wide and high
// costs no more than the list is long.
std::vector<GridCell> visiblecells(int64_t count, int64_t scroll, int32_t cols, int32_t rows);

}  // namespace eng
