/*
 * Builds small image files byte by byte for tests: PNG with zlib-compressed data and CRC-checked
 * chunks, BMP with a palette, as plain 24-bit or as 32-bit with masks, GIF with a simple LZW
 * stream, and TGA as plain, run-length coded or colour-mapped. Each builder writes its header with
 * le or be, then the pixels in the order its format stores them, and returns the file as a string.
 */
#include "support/picturefiles.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace testing_support {

namespace {

void le(std::string& out, uint32_t v, int bytes) {
  // Writes the low `bytes` bytes, low byte first: le(out, 0x01020304, 2) appends 04 03.
  for (int i = 0; i < bytes; ++i) out.push_back(char(v >> (8 * i)));
}

void be(std::string& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(char(v >> (8 * i)));
}

void chunk(std::string& png, const std::string& type, const std::string& body) {
  // The length counts the body alone, while the CRC covers type and body together.
  be(png, uint32_t(body.size()), 4);
  const std::string typed = type + body;
  png += typed;
  be(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))), 4);
}

int channels(int colourtype) {
  // Samples per pixel by PNG colour type: one for grey and palette, two for grey with alpha, three
  // for RGB, four for any other.
  switch (colourtype) {
    case 0:
    case 3:
      return 1;
    case 4:
      return 2;
    case 2:
      return 3;
    default:
      return 4;
  }
}

// One scan line of the pixels (x0 + k * dx, y): filter byte 0, then the samples packed
// most significant bit first.
std::string scanline(const PngLayout& s, int y, int x0, int dx) {
  std::string line(1, '\0');
  uint32_t bits = 0;
  int held = 0;
  for (int x = x0; x < s.width; x += dx) {
    const std::vector<int> v = s.samples(x, y);
    if (int(v.size()) != channels(s.colourtype)) throw std::invalid_argument("pngfile: samples");
    for (int sample : v) {
      // Samples enter at the low end and whole bytes leave from the top; at depth 4, samples 10
      // and 3 make the byte 0xA3.
      bits = bits << s.depth | uint32_t(sample);
      held += s.depth;
      while (held >= 8) {
        held -= 8;
        line.push_back(char(bits >> held));
      }
    }
  }
  // A part-filled last byte is padded with zero bits at its low end: at depth 1, samples 1,0,1
  // give 0b10100000.
  if (held > 0) line.push_back(char(bits << (8 - held)));
  return line;
}

std::string zlibbed(const std::string& raw) {
  // compressBound is the largest output there can be; compress2 sets size to what it wrote, and
  // the string is cut to that.
  uLongf size = compressBound(uLong(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 9);
  out.resize(size);
  return out;
}

std::string bmpheaders(int width, int height, int bits, int headersize, int compression,
                       int colours, uint32_t pixelbytes) {
  // Pixels start after the 14-byte file header, the info header and four bytes per palette colour:
  // 14 + 40 + 256 × 4 = 1078.
  const uint32_t offset = 14 + uint32_t(headersize) + uint32_t(colours) * 4;
  std::string f = "BM";
  le(f, offset + pixelbytes, 4);
  le(f, 0, 4);
  le(f, offset, 4);
  le(f, uint32_t(headersize), 4);
  le(f, uint32_t(width), 4);
  le(f, uint32_t(height), 4);
  le(f, 1, 2);
  le(f, uint32_t(bits), 2);
  le(f, uint32_t(compression), 4);
  le(f, pixelbytes, 4);
  le(f, 2835, 4);
  le(f, 2835, 4);
  le(f, uint32_t(colours), 4);
  le(f, 0, 4);
  return f;
}

// The LZW stream of a GIF, every index sent as a code of its own: a clear code comes before
// the table would need wider codes, so every code keeps the starting width.
std::string lzw(const std::vector<uint8_t>& indices, int mincode) {
  const uint32_t clear = 1u << mincode, end = clear + 1;
  const int width = mincode + 1;
  const size_t run = (1u << mincode) - 2;  // literals after a clear before the width grows
  std::string out;
  uint32_t bits = 0;
  int held = 0;
  auto put = [&](uint32_t code) {
    bits |= code << held;
    held += width;
    while (held >= 8) {
      out.push_back(char(bits & 0xFF));
      bits >>= 8;
      held -= 8;
    }
  };
  for (size_t i = 0; i < indices.size(); ++i) {
    // With mincode 2, clear is 4, end is 5, codes are 3 bits wide and run is 2, so indices 1,2,3
    // go out as 4,1,2,4,3,5.
    if (i % run == 0) put(clear);
    put(indices[i]);
  }
  put(end);
  if (held > 0) out.push_back(char(bits & 0xFF));
  return out;
}

}  // namespace

std::string be16s(std::initializer_list<int> values) {
  std::string out;
  // Two bytes each, high byte first: {1, 256} gives 00 01 01 00.
  for (int v : values) be(out, uint32_t(v), 2);
  return out;
}

std::string pngfile(const PngLayout& s) {
  std::string ihdr;
  be(ihdr, uint32_t(s.width), 4);
  be(ihdr, uint32_t(s.height), 4);
  ihdr += {char(s.depth), char(s.colourtype), 0, 0, char(s.interlaced ? 1 : 0)};
  std::string raw;
  if (!s.interlaced) {
    for (int y = 0; y < s.height; ++y) raw += scanline(s, y, 0, 1);
  } else {
    // The Adam7 passes as x start, y start, x step and y step; a pass that starts past the width
    // has no pixels and gets no scan lines, not even filter bytes.
    static constexpr std::array<std::array<int, 4>, 7> passes = {{{0, 0, 8, 8},
                                                                  {4, 0, 8, 8},
                                                                  {0, 4, 4, 8},
                                                                  {2, 0, 4, 4},
                                                                  {0, 2, 2, 4},
                                                                  {1, 0, 2, 2},
                                                                  {0, 1, 1, 2}}};
    for (const auto& [x0, y0, dx, dy] : passes)
      if (x0 < s.width)
        for (int y = y0; y < s.height; y += dy) raw += scanline(s, y, x0, dx);
  }
  std::string png = "\x89PNG\r\n\x1A\n";
  chunk(png, "IHDR", ihdr);
  for (const auto& [type, body] : s.chunks) chunk(png, type, body);
  chunk(png, "IDAT", zlibbed(raw));
  chunk(png, "IEND", "");
  return png;
}

std::string bmp32(int width, int height, const std::vector<uint32_t>& argb) {
  // Compression 3 in a 124-byte info header: the four masks that follow place red, green, blue and
  // alpha in each value.
  std::string f = bmpheaders(width, height, 32, 124, 3, 0, uint32_t(argb.size() * 4));
  for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) le(f, mask, 4);
  le(f, 0x73524742, 4);      // "sRGB"
  // 60 bytes of the info header are written by now (40 of fields, 16 of masks, 4 of colour space),
  // so the rest is zeros.
  f.append(124 - 60, '\0');  // the colour space end points, gamma and profile: unused
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) le(f, argb[size_t(y * width + x)], 4);
  return f;
}

std::string bmp(int width, int height, const std::vector<uint32_t>& values,
                const std::vector<uint32_t>& palette, bool topdown) {
  const int bits = palette.empty() ? 24 : 8;
  // Rows are padded to a multiple of four bytes: width 3 at 24 bits needs 9 bytes and takes 12.
  const int stride = (width * bits / 8 + 3) / 4 * 4;
  std::string f = bmpheaders(width, topdown ? -height : height, bits, 40, 0, int(palette.size()),
                             uint32_t(stride * height));
  for (uint32_t c : palette) le(f, c, 4);
  for (int k = 0; k < height; ++k) {
    const int y = topdown ? k : height - 1 - k;
    std::string row;
    // Each value gives its low bits/8 bytes, low byte first, so 0xRRGGBB is stored as blue, green,
    // red.
    for (int x = 0; x < width; ++x) le(row, values[size_t(y * width + x)], bits / 8);
    row.resize(size_t(stride), '\0');
    f += row;
  }
  return f;
}

std::string gif(int width, int height, const std::vector<uint8_t>& indices,
                const std::vector<uint32_t>& palette, int transparent, bool interlaced) {
  int depth = 1;
  while ((1u << depth) < palette.size()) ++depth;
  std::string f = "GIF89a";
  le(f, uint32_t(width), 2);
  le(f, uint32_t(height), 2);
  f += {char(0x80 | (depth - 1)), 0, 0};
  for (size_t k = 0; k < (1u << depth); ++k) be(f, k < palette.size() ? palette[k] : 0, 3);
  if (transparent >= 0) f += {'\x21', '\xF9', 4, 1, 0, 0, char(transparent), 0};
  f += ',';
  le(f, 0, 4);
  le(f, uint32_t(width), 2);
  le(f, uint32_t(height), 2);
  f.push_back(interlaced ? '\x40' : '\0');
  std::vector<uint8_t> rows;
  if (!interlaced) {
    rows = indices;
  } else {
    // Interlaced rows go out in four passes: every eighth row from 0, every eighth from 4, every
    // fourth from 2, then every second from 1.
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = start; y < height; y += step)
        rows.insert(rows.end(), indices.begin() + y * width, indices.begin() + (y + 1) * width);
  }
  const int mincode = std::max(depth, 2);
  f.push_back(char(mincode));
  const std::string data = lzw(rows, mincode);
  // The data goes out in sub-blocks of at most 255 bytes, each led by its length; a zero length
  // and ';' then end the image and the file.
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    f.push_back(char(block.size()));
    f += block;
  }
  f += {'\0', ';'};
  return f;
}

std::string tga(int width, int height, const std::vector<uint32_t>& argb, int bits, bool topdown,
                bool rle) {
  // Image type 10 is run-length coded true colour, and type 2 is uncompressed.
  std::string f = {0, 0, char(rle ? 10 : 2), 0, 0, 0, 0, 0};
  le(f, 0, 4);
  le(f, uint32_t(width), 2);
  le(f, uint32_t(height), 2);
  // Pixel depth, then the descriptor: 8 alpha bits for 32-bit pixels, and 0x20 when rows run top
  // first.
  f += {char(bits), char((bits == 32 ? 8 : 0) | (topdown ? 0x20 : 0))};
  for (int k = 0; k < height; ++k) {
    const int y = topdown ? k : height - 1 - k;
    for (int x = 0; x < width; ++x) {
      // Run-length coded as runs of one: a raw packet header of count 1.
      if (rle) f.push_back('\0');
      le(f, argb[size_t(y * width + x)], bits / 8);
    }
  }
  return f;
}

std::string tgamapped(int width, int height, const std::vector<uint8_t>& indices,
                      const std::vector<uint32_t>& palette) {
  std::string f = {0, 1, 1};
  le(f, 0, 2);
  le(f, uint32_t(palette.size()), 2);
  f.push_back(24);
  le(f, 0, 4);
  le(f, uint32_t(width), 2);
  le(f, uint32_t(height), 2);
  f += {8, 0x20};
  for (uint32_t c : palette) le(f, c, 3);
  // The 24-bit colour map comes first; with the descriptor set for top-first rows, the one-byte
  // indices are written as given.
  f.append(indices.begin(), indices.end());
  return f;
}

}  // namespace testing_support
