// Picture files of many kinds written byte by byte from their formats' descriptions (PNG chunks
// with zlib, BMP, GIF, TGA), never by the engine's decoders' libraries, so that a test compares
// what a decoder draws with what the file was written to hold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A PNG: IHDR from the fields, the extra chunks (PLTE, tRNS, ...) in order before the one IDAT,
// whose scan lines hold samples(x, y) for every pixel: 1 value for grey and palette, 2 for grey
// with alpha, 3 for RGB, 4 for RGBA, each of `depth` bits. Interlaced files are written in
// the seven passes.
struct PngLayout {
  int width = 0, height = 0, depth = 8, colourtype = 6;
  bool interlaced = false;
  std::vector<std::pair<std::string, std::string>> chunks;
  std::function<std::vector<int>(int, int)> samples;
};
std::string pngfile(const PngLayout& layout);

// Big-endian 16-bit values one after the other, for chunk bodies such as a 16-bit tRNS.
std::string be16s(std::initializer_list<int> values);

// A BMP with a BITMAPV5 header and 32-bit pixels whose masks are blue, green, red and alpha
// from the low byte up; rows bottom-up. Pixels as 0xAARRGGBB.
std::string bmp32(int width, int height, const std::vector<uint32_t>& argb);
// A BMP with the 40-byte header: 24-bit pixels (bottom-up, or top-down when `topdown`), or
// 8-bit indices into `palette` (0x00RRGGBB) when it is not empty.
std::string bmp(int width, int height, const std::vector<uint32_t>& values,
                const std::vector<uint32_t>& palette = {}, bool topdown = false);

// A GIF89a of one picture with a global palette (0x00RRGGBB, at most 256 entries), the entry
// `transparent` (or none when -1) marked transparent, its rows stored interlaced when asked.
std::string gif(int width, int height, const std::vector<uint8_t>& indices,
                const std::vector<uint32_t>& palette, int transparent = -1,
                bool interlaced = false);

// A TGA: true colour of 24 or 32 bits (the alpha as the descriptor's attribute bits), rows
// from the bottom unless `topdown`, run-length coded when `rle`. Pixels as 0xAARRGGBB.
std::string tga(int width, int height, const std::vector<uint32_t>& argb, int bits, bool topdown,
                bool rle);
// A colour-mapped TGA of 8-bit indices into a 24-bit palette (0x00RRGGBB), rows from the top.
std::string tgamapped(int width, int height, const std::vector<uint8_t>& indices,
                      const std::vector<uint32_t>& palette);

}  // namespace testing_support
