/*
 * Keeps one bit per pixel in 64-bit words, each row padded to whole words; get, set and setrow
 * ignore pixels outside the picture.
 */
#include "state/bitmask.h"

#include <algorithm>

namespace eng {

// A width or height of zero or less gives the empty 0 x 0 picture with no words.
Bitmask::Bitmask(int32_t width, int32_t height)
    : w(width > 0 && height > 0 ? width : 0), h(width > 0 && height > 0 ? height : 0) {
  bits.assign(rowwords() * std::size_t(h), 0);
}

bool Bitmask::get(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  // Width 70 gives two words a row, so pixel (65, 1) is bit 1 of word 3.
  return (bits[std::size_t(y) * rowwords() + std::size_t(x) / 64] >> (x % 64)) & 1u;
}

void Bitmask::set(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  bits[std::size_t(y) * rowwords() + std::size_t(x) / 64] |= uint64_t(1) << (x % 64);
}

void Bitmask::setrow(int32_t y, int32_t x1, int32_t x2) {
  if (y < 0 || y >= h) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, w - 1);
  for (int32_t x = x1; x <= x2; ++x) set(x, y);
}

void Bitmask::clear() {
  w = h = 0;
  std::vector<uint64_t>().swap(bits);
}

}  // namespace eng
