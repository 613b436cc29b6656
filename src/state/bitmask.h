// A picture of one bit a pixel, as plain data: width x height bits, all clear when made. The
// current room's particle-area mask is one (world/shapemask.h).
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class Bitmask {
 public:
  Bitmask() = default;
  Bitmask(int32_t width, int32_t height);

  int32_t width() const { return w; }
  int32_t height() const { return h; }
  bool empty() const { return w == 0 || h == 0; }

  // False outside the picture.
  bool get(int32_t x, int32_t y) const;
  // Pixels outside the picture are left alone.
  void set(int32_t x, int32_t y);
  // Pixels x1..x2 (both included) of row y, clipped to the picture.
  void setrow(int32_t y, int32_t x1, int32_t x2);
  // Back to the empty picture, its memory freed.
  void clear();

  bool operator==(const Bitmask&) const = default;

 private:
  int32_t w = 0;
  int32_t h = 0;
  std::vector<uint64_t> bits;  // row after row, each row starting a new word
  std::size_t rowwords() const { return (std::size_t(w) + 63) / 64; }
};

}  // namespace eng
