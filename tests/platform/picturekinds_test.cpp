// Every kind of picture the image list takes, in the variants real games ship, loaded as the
// engine loads a room, an object, a cursor or the loading picture and compared with the pixels
// the file was written to hold. The files are made here: PNG, BMP, GIF and TGA byte by byte
// (support/picturefiles.h), JPEG by libjpeg, TIFF by libtiff, JPEG 2000 by OpenJPEG, the rest
// from their formats' descriptions. A damaged file is refused with a console line naming it.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <openjpeg-2.5/openjpeg.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "support/casename.h"
#include "support/picturefiles.h"
#include "support/tempdir.h"

namespace {

namespace ts = testing_support;
using ts::TempDir;

uint32_t argb(int r, int g, int b, int a = 255) {
  return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}
int red(uint32_t c) { return int(c >> 16 & 255); }
int green(uint32_t c) { return int(c >> 8 & 255); }
int blue(uint32_t c) { return int(c & 255); }
int alpha(uint32_t c) { return int(c >> 24); }

// What a file holds and what it must be drawn as; no pixels: it is refused, with a console line
// naming the file that holds `refusal`.
struct Fixture {
  std::string bytes;
  plat::Picture want;
  std::string refusal;
};

struct KindCase {
  std::string name;
  std::string file;
  std::function<Fixture(const TempDir&)> make;
  int tolerance = 0;  // per channel, for the lossy kinds
};

// A picture of w × h whose pixel (x, y) is colour(x, y).
plat::Picture picture(int w, int h, const std::function<uint32_t(int, int)>& colour) {
  plat::Picture p{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.pixels.push_back(colour(x, y));
  return p;
}

// ---- PNG ---------------------------------------------------------------------------------------

constexpr int kW = 11, kH = 9;  // wider and taller than one interlace block of 8

int shade(int x, int y) { return (x * 23 + y * 41 + 7) % 256; }

// 16-bit samples whose low bytes are not their high ones (as a scanner or a raw converter
// writes them), drawn as the nearest 8-bit value, round(v × 255 / 65535); a decoder that drops
// the low byte is one level off on about half of them.
int widesample(int x, int y, int c) { return (x * 7919 + y * 3001 + c * 20011 + 97) % 65536; }
int nearest8(int v) { return int(std::lround(v * 255.0 / 65535.0)); }

Fixture widepng(int colourtype) {
  const int n = colourtype == 4 ? 2 : 4;
  ts::PngLayout s{kW, kH, 16, colourtype, false, {}, {}};
  s.samples = [=](int x, int y) {
    std::vector<int> v;
    for (int c = 0; c < n; ++c) v.push_back(widesample(x, y, c));
    return v;
  };
  return {ts::pngfile(s),
          picture(kW, kH,
                  [=](int x, int y) {
                    const int a = nearest8(widesample(x, y, n - 1));
                    if (n == 2) {
                      const int g = nearest8(widesample(x, y, 0));
                      return argb(g, g, g, a);
                    }
                    return argb(nearest8(widesample(x, y, 0)), nearest8(widesample(x, y, 1)),
                                nearest8(widesample(x, y, 2)), a);
                  }),
          {}};
}

// Grey with one grey value transparent: the pixels on the diagonal hold it.
Fixture greykey(int depth) {
  const int scale = depth == 16 ? 257 : 1, key = 0x40;
  auto grey = [&](int x, int y) {
    return x == y ? key : shade(x, y) == key ? key + 1 : shade(x, y);
  };
  ts::PngLayout s{kW, kH, depth, 0, false, {{"tRNS", ts::be16s({key * scale})}}, {}};
  s.samples = [&, grey](int x, int y) { return std::vector<int>{grey(x, y) * scale}; };
  return {ts::pngfile(s),
          picture(kW, kH,
                  [&](int x, int y) {
                    const int g = grey(x, y);
                    return argb(g, g, g, g == key ? 0 : 255);
                  }),
          {}};
}

Fixture palettealpha(int depth, bool interlaced) {
  const std::vector<uint32_t> colours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const std::string trns = {char(0), char(128), char(255)};  // the last entry goes without
  std::string plte;
  for (uint32_t c : colours) plte += {char(c >> 16), char(c >> 8), char(c)};
  auto index = [](int x, int y) { return (x + 2 * y) % 4; };
  ts::PngLayout s{kW, kH, depth, 3, interlaced, {{"PLTE", plte}, {"tRNS", trns}}, {}};
  s.samples = [index](int x, int y) { return std::vector<int>{index(x, y)}; };
  return {ts::pngfile(s),
          picture(kW, kH,
                  [&](int x, int y) {
                    const int i = index(x, y);
                    const uint32_t c = colours[size_t(i)];
                    return (c & 0xFFFFFF) | uint32_t(i < 3 ? uint8_t(trns[size_t(i)]) : 255) << 24;
                  }),
          {}};
}

// Straight colour of every kind of sample: channel c of pixel (x, y) at 8 bits.
int channel(int x, int y, int c) { return (x * 29 + y * 53 + c * 71 + 11) % 256; }

// A PNG of the colour type with every channel at `depth` bits (16-bit samples repeat the byte,
// so that scaling down is exact whichever way a reader rounds).
Fixture straightpng(int colourtype, int depth, bool interlaced) {
  const int scale = depth == 16 ? 257 : 1;
  ts::PngLayout s{kW, kH, depth, colourtype, interlaced, {}, {}};
  s.samples = [=](int x, int y) {
    std::vector<int> v;
    const int n = colourtype == 0 ? 1 : colourtype == 4 ? 2 : colourtype == 2 ? 3 : 4;
    for (int c = 0; c < n; ++c) v.push_back(channel(x, y, c) * scale);
    return v;
  };
  return {ts::pngfile(s),
          picture(kW, kH,
                  [=](int x, int y) {
                    const int a = colourtype == 4   ? channel(x, y, 1)
                                  : colourtype == 6 ? channel(x, y, 3)
                                                    : 255;
                    if (colourtype == 0 || colourtype == 4) {
                      const int g = channel(x, y, 0);
                      return argb(g, g, g, a);
                    }
                    return argb(channel(x, y, 0), channel(x, y, 1), channel(x, y, 2), a);
                  }),
          {}};
}

// RGB with one colour transparent (a 16-bit tRNS of three samples).
Fixture rgbkey() {
  ts::PngLayout s{kW, kH, 8, 2, false, {{"tRNS", ts::be16s({10, 20, 30})}}, {}};
  auto colour = [](int x, int y) {
    return x == 3 ? std::vector<int>{10, 20, 30}
                  : std::vector<int>{channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)};
  };
  s.samples = colour;
  return {ts::pngfile(s),
          picture(kW, kH,
                  [&](int x, int y) {
                    const std::vector<int> c = colour(x, y);
                    return argb(c[0], c[1], c[2], x == 3 ? 0 : 255);
                  }),
          {}};
}

// Grey of one bit: 0 black, 1 white.
Fixture greybits() {
  ts::PngLayout s{kW, kH, 1, 0, false, {}, {}};
  s.samples = [](int x, int y) { return std::vector<int>{(x + y) % 2}; };
  return {ts::pngfile(s),
          picture(kW, kH,
                  [](int x, int y) {
                    const int g = (x + y) % 2 * 255;
                    return argb(g, g, g);
                  }),
          {}};
}

// The file without its last `lost` bytes (a third when 0).
Fixture cutshort(const std::string& whole, const std::string& refusal, size_t lost = 0) {
  return {whole.substr(0, whole.size() - (lost ? lost : whole.size() / 3)), {}, refusal};
}

// ---- JPEG (libjpeg writes) ---------------------------------------------------------------------

// Flat blocks of 8 × 8, a JPEG's own cells, so that the file holds nothing but each block's
// mean and decodes within a step or two of it.
constexpr int kBlocks = 3;
std::vector<int> blockvalues(int x, int y, int n) {
  std::vector<int> v;
  for (int c = 0; c < n; ++c) v.push_back((x / 8 * 70 + y / 8 * 45 + c * 90 + 20) % 256);
  return v;
}

std::string jpegfile(J_COLOR_SPACE in, J_COLOR_SPACE stored, int n, bool adobe, bool progressive,
                     const std::function<std::vector<int>(int, int)>& samples) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = c.image_height = kBlocks * 8;
  c.input_components = n;
  c.in_color_space = in;
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, stored);
  c.write_Adobe_marker = adobe ? TRUE : FALSE;
  for (int k = 0; k < c.num_components; ++k)
    c.comp_info[k].h_samp_factor = c.comp_info[k].v_samp_factor = 1;
  jpeg_set_quality(&c, 100, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(size_t(c.image_width) * size_t(n));
  for (int y = 0; y < int(c.image_height); ++y) {
    for (int x = 0; x < int(c.image_width); ++x)
      for (int k = 0; k < n; ++k) row[size_t(x * n + k)] = JSAMPLE(samples(x, y)[size_t(k)]);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string bytes(reinterpret_cast<char*>(out), size);
  std::free(out);
  return bytes;
}

Fixture jpegrgb(bool progressive) {
  auto s = [](int x, int y) { return blockvalues(x, y, 3); };
  return {jpegfile(JCS_RGB, JCS_YCbCr, 3, false, progressive, s),
          picture(kBlocks * 8, kBlocks * 8,
                  [&](int x, int y) {
                    const std::vector<int> v = s(x, y);
                    return argb(v[0], v[1], v[2]);
                  }),
          {}};
}

Fixture jpeggrey() {
  auto s = [](int x, int y) { return blockvalues(x, y, 1); };
  return {jpegfile(JCS_GRAYSCALE, JCS_GRAYSCALE, 1, false, false, s),
          picture(kBlocks * 8, kBlocks * 8,
                  [&](int x, int y) {
                    const int g = s(x, y)[0];
                    return argb(g, g, g);
                  }),
          {}};
}

// Ink coverage 0..255 per channel; Adobe's tools store 255 - coverage and say so with their
// marker. Light = (255 - ink) × (255 - black) / 255.
Fixture jpegcmyk(J_COLOR_SPACE stored, bool adobe) {
  auto ink = [](int x, int y) {
    std::vector<int> v = blockvalues(x, y, 4);
    v[3] = v[3] / 3;  // some black, not so much that every colour is dark
    return v;
  };
  auto stored_ = [=](int x, int y) {
    std::vector<int> v = ink(x, y);
    if (adobe)
      for (int& k : v) k = 255 - k;
    return v;
  };
  return {jpegfile(JCS_CMYK, stored, 4, adobe, false, stored_),
          picture(kBlocks * 8, kBlocks * 8,
                  [&](int x, int y) {
                    const std::vector<int> v = ink(x, y);
                    auto light = [&](int c) { return ((255 - c) * (255 - v[3]) + 127) / 255; };
                    return argb(light(v[0]), light(v[1]), light(v[2]));
                  }),
          {}};
}

// ---- TIFF (libtiff writes) ---------------------------------------------------------------------

struct TiffLayout {
  int samples = 3, bits = 8;
  uint16_t photometric = PHOTOMETRIC_RGB;
  int extra = -1;  // kind of the extra sample, -1: none
  uint16_t compression = COMPRESSION_NONE;
  uint16_t planar = PLANARCONFIG_CONTIG;
};

// Writes values(x, y) (one per sample, `bits` wide) through libtiff and reads the file back.
std::string tifffile(const TempDir& dir, const TiffLayout& s,
                     const std::function<std::vector<int>(int, int)>& values) {
  const std::string path = (dir / "written.tif").string();
  TIFF* t = TIFFOpen(path.c_str(), "w");
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kW);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, kH);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, s.samples);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, s.bits);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, s.photometric);
  TIFFSetField(t, TIFFTAG_COMPRESSION, s.compression);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, s.planar);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 4);
  if (s.extra >= 0) {
    uint16_t kind = uint16_t(s.extra);
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &kind);
  }
  if (s.photometric == PHOTOMETRIC_SEPARATED) TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
  const int bytes = s.bits / 8;
  const int planes = s.planar == PLANARCONFIG_SEPARATE ? s.samples : 1;
  const int per = s.planar == PLANARCONFIG_SEPARATE ? 1 : s.samples;
  for (int p = 0; p < planes; ++p)
    for (int y = 0; y < kH; ++y) {
      std::vector<uint8_t> row;
      for (int x = 0; x < kW; ++x)
        for (int k = 0; k < per; ++k) {
          const int v = values(x, y)[size_t(planes > 1 ? p : k)];
          for (int b = 0; b < bytes; ++b) row.push_back(uint8_t(v >> (8 * b)));  // host order
        }
      TIFFWriteScanline(t, row.data(), uint32_t(y), uint16_t(p));
    }
  TIFFClose(t);
  return TempDir::read(path);
}

// Straight colour (r, g, b, a) per pixel with alpha from fully see-through to opaque.
std::vector<int> rgba(int x, int y) {
  return {channel(x, y, 0), channel(x, y, 1), channel(x, y, 2), (x * 37 + y * 19) % 256};
}

Fixture tiffalpha(const TempDir& dir, bool associated, uint16_t planar) {
  TiffLayout s{4,
               8,
               PHOTOMETRIC_RGB,
               associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA,
               COMPRESSION_LZW,
               planar};
  // An associated alpha is stored multiplied into the colour; the colour the file holds is
  // then the stored value divided by the alpha (only as exact as the faintest alpha allows).
  auto stored = [=](int x, int y) {
    std::vector<int> v = rgba(x, y);
    if (associated)
      for (int c = 0; c < 3; ++c) v[size_t(c)] = (v[size_t(c)] * v[3] + 127) / 255;
    return v;
  };
  return {tifffile(dir, s, stored),
          picture(kW, kH,
                  [=](int x, int y) {
                    std::vector<int> v = stored(x, y);
                    if (associated && v[3] > 0)
                      for (int c = 0; c < 3; ++c)
                        v[size_t(c)] = std::min(255, (v[size_t(c)] * 255 + v[3] / 2) / v[3]);
                    return argb(v[0], v[1], v[2], v[3]);
                  }),
          {}};
}

Fixture tiffgreyalpha(const TempDir& dir) {
  TiffLayout s{2, 8, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA};
  auto v = [](int x, int y) { return std::vector<int>{rgba(x, y)[0], rgba(x, y)[3]}; };
  return {tifffile(dir, s, v),
          picture(kW, kH,
                  [&](int x, int y) {
                    const std::vector<int> g = v(x, y);
                    return argb(g[0], g[0], g[0], g[1]);
                  }),
          {}};
}

Fixture tiffrgb16(const TempDir& dir) {
  TiffLayout s{3, 16, PHOTOMETRIC_RGB, -1, COMPRESSION_ADOBE_DEFLATE};
  auto v = [](int x, int y) {
    return std::vector<int>{channel(x, y, 0) * 257, channel(x, y, 1) * 257, channel(x, y, 2) * 257};
  };
  return {tifffile(dir, s, v),
          picture(kW, kH,
                  [](int x, int y) {
                    return argb(channel(x, y, 0), channel(x, y, 1), channel(x, y, 2));
                  }),
          {}};
}

Fixture tiffcmyk(const TempDir& dir) {
  TiffLayout s{4, 8, PHOTOMETRIC_SEPARATED};
  auto ink = [](int x, int y) {
    std::vector<int> v = rgba(x, y);
    v[3] /= 3;
    return v;
  };
  return {tifffile(dir, s, ink),
          picture(kW, kH,
                  [&](int x, int y) {
                    const std::vector<int> v = ink(x, y);
                    auto light = [&](int c) { return ((255 - c) * (255 - v[3]) + 127) / 255; };
                    return argb(light(v[0]), light(v[1]), light(v[2]));
                  }),
          {}};
}

// ---- The kinds left to SDL2_image --------------------------------------------------------------

std::vector<uint32_t> pixelsof(const plat::Picture& p) { return p.pixels; }

plat::Picture opaque(int w, int h) {
  return picture(w, h, [](int x, int y) {
    return argb(channel(x, y, 0), channel(x, y, 1), channel(x, y, 2));
  });
}

const std::vector<uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x102030, 0x808080};
uint8_t paletteindex(int x, int y) { return uint8_t((x * 3 + y) % 6); }

plat::Picture fromPalette(int transparent) {
  return picture(kW, kH, [=](int x, int y) {
    const int i = paletteindex(x, y);
    return (0xFF000000u | kPalette[size_t(i)]) & (i == transparent ? 0x00FFFFFFu : 0xFFFFFFFFu);
  });
}

std::vector<uint8_t> indices() {
  std::vector<uint8_t> v;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) v.push_back(paletteindex(x, y));
  return v;
}

plat::Picture translucent() {
  return picture(kW, kH, [](int x, int y) {
    const std::vector<int> v = rgba(x, y);
    return argb(v[0], v[1], v[2], v[3]);
  });
}

std::string netpbm(const std::string& magic, int maxval, int channels, bool ascii) {
  std::string f = magic + "\n# written by the test\n" + std::to_string(kW) + " " +
                  std::to_string(kH) + "\n" + std::to_string(maxval) + "\n";
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int c = 0; c < channels; ++c) {
        const int v = channel(x, y, c) * maxval / 255;
        if (ascii)
          f += std::to_string(v) + (c + 1 == channels ? "\n" : " ");
        else if (maxval > 255)
          f += {char(v >> 8), char(v & 255)};
        else
          f.push_back(char(v));
      }
  return f;
}

plat::Picture greyof(int maxval) {
  return picture(kW, kH, [=](int x, int y) {
    const int g = channel(x, y, 0) * maxval / 255 * 255 / maxval;
    return argb(g, g, g);
  });
}

// A PBM of bits, 1 is black; rows padded to whole bytes.
Fixture pbm() {
  std::string f = "P4\n" + std::to_string(kW) + " " + std::to_string(kH) + "\n";
  for (int y = 0; y < kH; ++y) {
    for (int bx = 0; bx < (kW + 7) / 8; ++bx) {
      int byte = 0;
      for (int b = 0; b < 8; ++b) byte = byte << 1 | (bx * 8 + b < kW && (bx * 8 + b + y) % 3 == 0);
      f.push_back(char(byte));
    }
  }
  return {f,
          picture(kW, kH,
                  [](int x, int y) {
                    const int g = (x + y) % 3 == 0 ? 0 : 255;
                    return argb(g, g, g);
                  }),
          {}};
}

std::string xpmwithnone() {
  std::string f = "/* XPM */\nstatic char * p[] = {\n\"" + std::to_string(kW) + " " +
                  std::to_string(kH) + " 6 1\",\n";
  const char* names = "rgbwdn";
  const char* colours[] = {"#FF0000", "#00FF00", "#0000FF", "#FFFFFF", "#102030", "None"};
  for (int i = 0; i < 6; ++i) f += "\"" + std::string(1, names[i]) + " c " + colours[i] + "\",\n";
  for (int y = 0; y < kH; ++y) {
    f += "\"";
    for (int x = 0; x < kW; ++x) f += names[paletteindex(x, y)];
    f += y + 1 < kH ? "\",\n" : "\"};\n";
  }
  return f;
}

// An 8-bit PCX with its 256-colour palette at the end, every byte as a run of one.
std::string pcx8() {
  auto le16 = [](int v) { return std::string{char(v & 255), char(v >> 8 & 255)}; };
  const int stride = (kW + 1) / 2 * 2;
  std::string f = std::string("\x0A\x05\x01\x08", 4) + le16(0) + le16(0) + le16(kW - 1) +
                  le16(kH - 1) + le16(72) + le16(72) + std::string(48, '\0') + '\0' + '\x01' +
                  le16(stride) + le16(1) + std::string(58, '\0');
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < stride; ++x) f += {char(0xC1), char(x < kW ? paletteindex(x, y) : 0)};
  f += '\x0C';
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = i < 6 ? kPalette[size_t(i)] : 0;
    f += {char(c >> 16), char(c >> 8), char(c)};
  }
  return f;
}

// A raw Photoshop file of 8-bit planes (RGB, or RGB and alpha), the merged picture after an
// empty layer-and-mask section, or for alpha one that holds a layer of one pixel and says by its
// layer count (-1) that the fourth plane is the merged picture's transparency.
std::string psd(bool withalpha) {
  auto be16 = [](int v) { return std::string{char(v >> 8 & 255), char(v & 255)}; };
  auto be32 = [&](int v) { return be16(v >> 16) + be16(v & 0xFFFF); };
  const int n = withalpha ? 4 : 3;
  std::string layers;
  if (withalpha) {
    std::string info = be16(-1) + be32(0) + be32(0) + be32(1) + be32(1) + be16(4);
    for (int id : {-1, 0, 1, 2}) info += be16(id) + be32(3);
    info += std::string("8BIMnorm\xFF\0\0\0", 12) + be32(12) + be32(0) + be32(0) + be32(0);
    for (int c = 0; c < 4; ++c) info += be16(0) + '\x80';
    layers = be32(int(info.size())) + info + be32(0);
  }
  std::string s = "8BPS" + be16(1) + std::string(6, '\0') + be16(n) + be32(kH) + be32(kW) +
                  be16(8) + be16(3) + be32(0) + be32(0) + be32(int(layers.size())) + layers +
                  be16(0);
  for (int c = 0; c < n; ++c)
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) s.push_back(char(c < 3 ? channel(x, y, c) : (x + y) % 2 * 255));
  return s;
}

std::string jpeg2000(const TempDir& dir, OPJ_CODEC_FORMAT format) {
  opj_image_cmptparm_t parms[4] = {};
  for (auto& p : parms) p.dx = p.dy = 1, p.w = kW, p.h = kH, p.prec = 8;
  opj_image_t* img = opj_image_create(4, parms, OPJ_CLRSPC_SRGB);
  img->x1 = kW;
  img->y1 = kH;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i < kW * kH; ++i) img->comps[c].data[i] = rgba(i % kW, i / kW)[size_t(c)];
  img->comps[3].alpha = 1;
  opj_cparameters_t params;
  opj_set_default_encoder_parameters(&params);
  params.numresolution = 1;
  opj_codec_t* codec = opj_create_compress(format);
  opj_setup_encoder(codec, &params, img);
  const std::string path = (dir / "written.j2").string();
  opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
  opj_start_compress(codec, img, stream);
  opj_encode(codec, stream);
  opj_end_compress(codec, stream);
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(img);
  return TempDir::read(path);
}

Fixture same(std::string bytes, plat::Picture want) {
  return {std::move(bytes), std::move(want), {}};
}

// ---- The table ---------------------------------------------------------------------------------

using Make = std::function<Fixture(const TempDir&)>;
Make fixed(Fixture (*f)()) {
  return [f](const TempDir&) { return f(); };
}
template <class F>
Make with(F f) {
  return [f](const TempDir&) { return f(); };
}

const std::vector<KindCase>& cases() {
  static const std::vector<KindCase> all = {
      // PNG, every colour type and the transparency of each.
      {"PNG grey 8 bits with a transparent grey", "g8.png", with([] { return greykey(8); })},
      {"PNG grey 16 bits with a transparent grey", "g16.png", with([] { return greykey(16); })},
      {"PNG grey of 1 bit", "g1.png", fixed(greybits)},
      {"PNG grey with alpha 8 bits", "ga8.png", with([] { return straightpng(4, 8, false); })},
      {"PNG grey with alpha 16 bits", "ga16.png", with([] { return straightpng(4, 16, false); })},
      {"PNG RGB 8 bits", "rgb8.png", with([] { return straightpng(2, 8, false); })},
      {"PNG RGB 16 bits", "rgb16.png", with([] { return straightpng(2, 16, false); })},
      {"PNG RGB with a transparent colour", "rgbkey.png", fixed(rgbkey)},
      {"PNG RGBA 8 bits", "rgba8.png", with([] { return straightpng(6, 8, false); })},
      {"PNG RGBA 16 bits", "rgba16.png", with([] { return straightpng(6, 16, false); })},
      {"PNG RGBA 16 bits rounded to 8", "wide16.png", with([] { return widepng(6); })},
      {"PNG grey with alpha 16 bits rounded to 8", "widega16.png", with([] { return widepng(4); })},
      {"PNG palette with alpha", "p8.png", with([] { return palettealpha(8, false); })},
      {"PNG palette of 2 bits with alpha", "p2.png", with([] { return palettealpha(2, false); })},
      {"PNG interlaced RGBA", "i.png", with([] { return straightpng(6, 8, true); })},
      {"PNG interlaced grey with alpha 16 bits", "iga.png",
       with([] { return straightpng(4, 16, true); })},
      {"PNG interlaced palette", "ip.png", with([] { return palettealpha(4, true); })},
      {"PNG cut short", "cut.png",
       with([] { return cutshort(straightpng(6, 8, false).bytes, "cut short"); })},
      // JPEG: colour, grey, progressive, and ink in every way it is stored.
      {"JPEG colour", "c.jpg", with([] { return jpegrgb(false); }), 3},
      {"JPEG progressive", "pr.jpg", with([] { return jpegrgb(true); }), 3},
      {"JPEG grey", "g.jpg", fixed(jpeggrey), 2},
      {"JPEG CMYK as Adobe writes it", "adobe.jpg", with([] { return jpegcmyk(JCS_CMYK, true); }),
       3},
      {"JPEG YCCK as Adobe writes it", "ycck.jpg", with([] { return jpegcmyk(JCS_YCCK, true); }),
       4},
      {"JPEG CMYK without a marker", "plain.jpg", with([] { return jpegcmyk(JCS_CMYK, false); }),
       3},
      {"JPEG cut short", "cut.jpg",
       with([] { return cutshort(jpegrgb(false).bytes, "cut short"); })},
      {"JPEG cut short in its scan", "cutscan.jpg",
       with([] { return cutshort(jpegrgb(false).bytes, "cut short", 20); })},
      // TIFF: both kinds of alpha, in pixel and plane order, grey, 16 bits, ink.
      {"TIFF with unassociated alpha", "ua.tif",
       [](const TempDir& d) { return tiffalpha(d, false, PLANARCONFIG_CONTIG); }},
      {"TIFF with associated alpha", "aa.tif",
       [](const TempDir& d) { return tiffalpha(d, true, PLANARCONFIG_CONTIG); }, 1},
      {"TIFF planes with unassociated alpha", "uap.tif",
       [](const TempDir& d) { return tiffalpha(d, false, PLANARCONFIG_SEPARATE); }},
      {"TIFF grey with alpha", "ga.tif", tiffgreyalpha},
      {"TIFF RGB 16 bits", "rgb16.tif", tiffrgb16},
      {"TIFF CMYK", "cmyk.tif", tiffcmyk, 1},
      {"TIFF cut short", "cut.tif",
       [](const TempDir& d) { return cutshort(tiffrgb16(d).bytes, "damaged TIFF"); }},
      // BMP
      {"BMP 24 bits", "c.bmp",
       with([] { return same(ts::bmp(kW, kH, pixelsof(opaque(kW, kH))), opaque(kW, kH)); })},
      {"BMP 24 bits top down", "td.bmp", with([] {
         return same(ts::bmp(kW, kH, pixelsof(opaque(kW, kH)), {}, true), opaque(kW, kH));
       })},
      {"BMP palette", "p.bmp", with([] {
         const std::vector<uint8_t> i = indices();
         return same(ts::bmp(kW, kH, {i.begin(), i.end()}, kPalette), fromPalette(-1));
       })},
      {"BMP 32 bits with alpha", "a.bmp",
       with([] { return same(ts::bmp32(kW, kH, translucent().pixels), translucent()); })},
      // GIF
      {"GIF with a transparent colour", "t.gif",
       with([] { return same(ts::gif(kW, kH, indices(), kPalette, 4), fromPalette(4)); })},
      {"GIF interlaced", "i.gif",
       with([] { return same(ts::gif(kW, kH, indices(), kPalette, -1, true), fromPalette(-1)); })},
      // TGA
      {"TGA 32 bits with alpha from the bottom, run-length coded", "a.tga", with([] {
         return same(ts::tga(kW, kH, translucent().pixels, 32, false, true), translucent());
       })},
      {"TGA 24 bits from the top", "c.tga", with([] {
         return same(ts::tga(kW, kH, pixelsof(opaque(kW, kH)), 24, true, false), opaque(kW, kH));
       })},
      {"TGA colour-mapped", "m.tga",
       with([] { return same(ts::tgamapped(kW, kH, indices(), kPalette), fromPalette(-1)); })},
      // The Netpbm kinds
      {"PPM", "c.ppm", with([] { return same(netpbm("P6", 255, 3, false), opaque(kW, kH)); })},
      {"PPM in text", "t.ppm",
       with([] { return same(netpbm("P3", 255, 3, true), opaque(kW, kH)); })},
      {"PGM", "g.pgm", with([] { return same(netpbm("P5", 255, 1, false), greyof(255)); })},
      {"PGM of 4 bits", "g15.pgm",
       with([] { return same(netpbm("P5", 15, 1, false), greyof(15)); })},
      {"PBM", "b.pbm", fixed(pbm)},
      // The rest
      {"XPM with a transparent colour", "t.xpm",
       with([] { return same(xpmwithnone(), fromPalette(5)); })},
      {"PCX palette", "p.pcx", with([] { return same(pcx8(), fromPalette(-1)); })},
      {"PSD", "c.psd", with([] { return same(psd(false), opaque(kW, kH)); })},
      {"PSD with alpha", "a.psd", with([] {
         return same(psd(true), picture(kW, kH, [](int x, int y) {
                       return argb(channel(x, y, 0), channel(x, y, 1), channel(x, y, 2),
                                   (x + y) % 2 * 255);
                     }));
       })},
      {"JPEG 2000 file with alpha", "a.jp2",
       [](const TempDir& d) { return same(jpeg2000(d, OPJ_CODEC_JP2), translucent()); }},
      {"JPEG 2000 codestream with alpha", "a.j2k",
       [](const TempDir& d) { return same(jpeg2000(d, OPJ_CODEC_J2K), translucent()); }},
  };
  return all;
}

class PictureKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(PictureKinds, AreDrawnAsTheirPixelsSayOrRefusedWithALineNamingTheFile) {
  const KindCase& c = GetParam();
  TempDir dir;
  const Fixture f = c.make(dir);
  ASSERT_FALSE(f.bytes.empty());
  const std::filesystem::path file = dir.write(c.file, f.bytes);
  std::vector<std::string> lines;
  plat::ImageList list([&](const std::string& s) { lines.push_back(s); });
  const int index = list.load("roo_" + c.file, file);
  if (f.want.pixels.empty()) {
    EXPECT_EQ(index, -1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(f.refusal), std::string::npos) << lines[0];
    return;
  }
  ASSERT_GE(index, 0) << (lines.empty() ? "" : lines[0]);
  EXPECT_TRUE(lines.empty()) << lines[0];
  const plat::Picture& got = *list.picture(index);
  ASSERT_EQ(got.width, f.want.width);
  ASSERT_EQ(got.height, f.want.height);
  int wrong = 0;
  for (size_t i = 0; i < got.pixels.size() && wrong < 5; ++i) {
    const uint32_t g = got.pixels[i], w = f.want.pixels[i];
    // Where nothing shows, the colour does not matter.
    const bool seen = alpha(w) != 0;
    const bool same = std::abs(alpha(g) - alpha(w)) <= c.tolerance &&
                      (!seen || (std::abs(red(g) - red(w)) <= c.tolerance &&
                                 std::abs(green(g) - green(w)) <= c.tolerance &&
                                 std::abs(blue(g) - blue(w)) <= c.tolerance));
    if (!same) {
      ++wrong;
      ADD_FAILURE() << "pixel (" << i % size_t(got.width) << ", " << i / size_t(got.width)
                    << ") is " << std::hex << g << ", not " << w;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureKinds, ::testing::ValuesIn(cases()),
                         ts::NameFrom<&KindCase::name>{});

// ---- Photoshop files and icons as image editors write them -------------------------------------
// The files lie in fixtures/pictures beside this file, made by ImageMagick and PIL (make.sh
// there); each NAME.want holds the pixels an independent decoder reads from NAME, as 0xAARRGGBB.

const std::filesystem::path& pictureFixtures() {
  static const std::filesystem::path dir =
      std::filesystem::path(__FILE__).parent_path() / "fixtures" / "pictures";
  return dir;
}

plat::Picture wantedPixels(const std::string& file) {
  std::ifstream in(pictureFixtures() / (file + ".want"));
  plat::Picture p;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string hex;
    int w = 0;
    while (row >> hex) p.pixels.push_back(uint32_t(std::stoul(hex, nullptr, 16))), ++w;
    if (w == 0) continue;
    p.width = w;
    ++p.height;
  }
  return p;
}

// A fixture file's bytes with a change made to them.
struct FixtureFileCase {
  std::string name;
  std::string file;
  // Empty: the file is drawn as NAME.want says; else it is refused with a line holding this.
  std::string refusal;
  std::function<void(std::string&)> damage;
};

// Big-endian fields of a Photoshop file: the header is 26 bytes, then three sections that
// each start with their length, then the merged picture's compression.
size_t psdCompressionAt(const std::string& f) {
  size_t at = 26;
  for (int k = 0; k < 3; ++k) {
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n = n << 8 | uint8_t(f[at + size_t(i)]);
    at += 4 + n;
  }
  return at;
}

// Replaces the merged picture of a run-length coded file of 7 × 5 pixels in 3 channels by rows
// of one literal run each, the first row `first`: a run that reaches past it would take the next
// row's bytes.
std::function<void(std::string&)> psdFirstRow(std::string first) {
  return [first](std::string& f) {
    const std::string row =
        "\x06"
        "abcdefg";
    f.resize(psdCompressionAt(f) + 2);
    for (int i = 0; i < 15; ++i) {
      const size_t n = i ? row.size() : first.size();
      f += {char(n >> 8), char(n & 255)};
    }
    f += first;
    for (int i = 1; i < 15; ++i) f += row;
  };
}

// The layer-and-mask section of a Photoshop file: where its length lies, and its length.
std::pair<size_t, uint32_t> psdLayersAt(const std::string& f) {
  size_t at = 26;
  uint32_t n = 0;
  for (int k = 0; k < 3; ++k) {
    if (k) at += 4 + n;
    n = 0;
    for (int i = 0; i < 4; ++i) n = n << 8 | uint8_t(f[at + size_t(i)]);
  }
  return {at, n};
}

std::string psdLength(uint32_t n) { return ts::be16s({int(n >> 16), int(n & 0xFFFF)}); }

// Puts a layer-and-mask section whose layer info holds nothing but its layer count in place of
// the file's own, as flattening writers leave it: the count alone says what the first channel
// after the colours is.
std::function<void(std::string&)> psdOnlyLayerCount(int count) {
  return [count](std::string& f) {
    const auto [at, n] = psdLayersAt(f);
    const std::string body = psdLength(2) + ts::be16s({count & 0xFFFF}) + psdLength(0);
    f.replace(at, 4 + n, psdLength(uint32_t(body.size())) + body);
  };
}

// Puts a block of another kind, as Photoshop writes several, before the file's 'Lr16' block.
void psdBlockBeforeLr16(std::string& f) {
  const auto [at, n] = psdLayersAt(f);
  const std::string block = "8BIMPatt" + psdLength(6) + std::string("pat\0\0\1", 6);
  f.insert(f.find("8BIMLr16", at), block);
  f.replace(at, 4, psdLength(n + uint32_t(block.size())));
}

// Darkens the colours of every fully clear pixel of a raw file of 3 colours and transparency:
// what a clear pixel holds says nothing of how partly clear ones were stored.
void psdDarkenClear(std::string& f) {
  const size_t data = psdCompressionAt(f) + 2;
  const size_t sample = uint8_t(f[23]) / 8, plane = (f.size() - data) / 4;
  for (size_t i = 0; i < plane; i += sample)
    if (f.compare(data + 3 * plane + i, sample, std::string(sample, '\0')) == 0)
      for (size_t c = 0; c < 3; ++c) f.replace(data + c * plane + i, sample, sample, '\0');
}

// Little-endian fields of an icon: 6 bytes of header, then 16 for each picture, its data's
// length at 8 and where it starts at 12.
uint32_t icoField(const std::string& f, size_t at) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;) v = v << 8 | uint8_t(f[at + i]);
  return v;
}
void setIcoField(std::string& f, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) f[at + i] = char(v >> (8 * i) & 255);
}

const std::vector<FixtureFileCase>& fixtureFileCases() {
  static const std::vector<FixtureFileCase> all = {
      {"PSD grey 8 bits", "grey8raw.psd", {}, {}},
      {"PSD grey 8 bits run-length coded", "grey8rle.psd", {}, {}},
      {"PSD grey 16 bits", "grey16raw.psd", {}, {}},
      {"PSD grey 16 bits run-length coded", "grey16rle.psd", {}, {}},
      {"PSD grey with alpha 8 bits", "greyalpha8raw.psd", {}, {}},
      {"PSD grey with alpha 8 bits run-length coded", "greyalpha8rle.psd", {}, {}},
      {"PSD grey with alpha 16 bits", "greyalpha16raw.psd", {}, {}},
      {"PSD grey with alpha 16 bits run-length coded", "greyalpha16rle.psd", {}, {}},
      {"PSD RGB 8 bits", "rgb8raw.psd", {}, {}},
      {"PSD RGB 8 bits run-length coded", "rgb8rle.psd", {}, {}},
      {"PSD RGB 16 bits", "rgb16raw.psd", {}, {}},
      {"PSD RGB 16 bits run-length coded", "rgb16rle.psd", {}, {}},
      {"PSD RGBA 8 bits", "rgba8raw.psd", {}, {}},
      {"PSD RGBA 8 bits run-length coded", "rgba8rle.psd", {}, {}},
      {"PSD RGBA 16 bits", "rgba16raw.psd", {}, {}},
      {"PSD RGBA 16 bits run-length coded", "rgba16rle.psd", {}, {}},
      {"PSD RGB 8 bits run-length coded with runs", "runs8rle.psd", {}, {}},
      {"PSD RGBA 16 bits run-length coded with runs", "runsalpha16rle.psd", {}, {}},
      {"PSD RGB with a saved selection is opaque", "selection8raw.psd", {}, {}},
      {"PSD RGB with a saved selection run-length coded", "selection8rle.psd", {}, {}},
      {"PSD soft edges of straight colours keep them", "softedge8rle.psd", {}, {}},
      {"PSD glow of straight colours, its red full, keeps them", "glow8raw.psd", {}, {}},
      {"PSD soft edges blended with white lose the white", "matted8rle.psd", {}, {}},
      {"PSD 16 bits blended with white, its layers in an Lr16 block", "matted16raw.psd", {}, {}},
      // A flattened file whose layer info holds only its count: 0 leaves the fourth channel a
      // saved selection, -1 makes it the transparency.
      {"PSD with only a layer count of 0 keeps its saved selection",
       "selection8raw.psd",
       {},
       psdOnlyLayerCount(0)},
      {"PSD with only a layer count of minus 1 has its transparency",
       "matted8rle.psd",
       {},
       psdOnlyLayerCount(-1)},
      // A count that calls for transparency where no channel follows the colours: opaque.
      {"PSD RGB of 3 channels whose layer count says transparency",
       "rgb8raw.psd",
       {},
       psdOnlyLayerCount(-1)},
      {"PSD RGB of 3 channels run-length coded whose layer count says transparency",
       "rgb8rle.psd",
       {},
       psdOnlyLayerCount(-1)},
      {"PSD 16 bits with another block before its Lr16 block",
       "matted16raw.psd",
       {},
       psdBlockBeforeLr16},
      {"PSD blended with white whose clear pixels are dark", "matted16raw.psd", {}, psdDarkenClear},
      {"PSD of straight colours whose last pixel alone is darker than a blend",
       "lastdark8raw.psd",
       {},
       {}},
      {"PSD CMYK", "cmyk8.psd", "a Photoshop CMYK picture of 8-bit channels, not read", {}},
      {"PSD of 32-bit channels", "rgb8raw.psd", "RGB picture of 32-bit channels, not read",
       [](std::string& f) { f[23] = 32; }},
      {"PSD compressed with ZIP", "rgb8raw.psd", "compressed with ZIP",
       [](std::string& f) { f[psdCompressionAt(f) + 1] = 2; }},
      {"PSB", "rgb8raw.psd", "large-document", [](std::string& f) { f[5] = 2; }},
      {"PSD cut short in its rows", "rgba16rle.psd", "is cut short",
       [](std::string& f) { f.resize(f.size() - 40); }},
      {"PSD cut short in its header", "rgb8raw.psd", "header is cut short",
       [](std::string& f) { f.resize(20); }},
      {"PSD whose coded row is too short for the picture", "rgba8rle.psd", "does not fit",
       [](std::string& f) { f[psdCompressionAt(f) + 3] = 2; }},
      {"PSD whose literal run reaches past its row", "rgb8rle.psd", "does not fit",
       psdFirstRow(std::string("\x06"
                               "a",
                               2))},
      {"PSD whose repeated run lacks its byte", "rgb8rle.psd", "does not fit", psdFirstRow("\xFA")},
      {"ICO 32 bits with alpha", "bmp32.ico", {}, {}},
      {"ICO with a PNG inside", "png.ico", {}, {}},
      {"ICO of two sizes draws the larger", "twosizes.ico", {}, {}},
      {"ICO of one size at 4, 32 and 8 bits draws the 32-bit one", "depths.ico", {}, {}},
      // Directories that give 0 bits for every picture of one size, as PNG pictures and some
      // writers leave them: the picture of most bits by its own header is drawn.
      {"ICO of one size at 4 and 32 bits, 0 in the directory", "zerobits.ico", {}, {}},
      {"ICO of one size, a PNG of 32 bits after a bitmap of 8", "pngbeside.ico", {}, {}},
      {"ICO of one size, a PNG of 24 bits before a bitmap of 32", "pngrgb.ico", {}, {}},
      // A PNG of 8-bit RGBA holds 32 bits a pixel, more than a bitmap of 24 either side of it.
      {"ICO of one size, a PNG of RGBA after a bitmap of 24", "pngoverrgb.ico", {}, {}},
      {"ICO of one size, a PNG of RGBA before a bitmap of 24", "pngbeforergb.ico", {}, {}},
      // A PNG cut short before its colour type holds no bits, whatever byte follows it in the
      // file (here a 6, RGBA): the bitmap of 24 bits beside it is drawn.
      {"ICO of one size, a PNG cut before its colour type beside a bitmap of 24",
       "pngcut.ico",
       {},
       {}},
      {"ICO 24 bits with a mask", "rgb24.ico", {}, {}},
      {"ICO palette of 8 bits", "palette8.ico", {}, {}},
      {"ICO palette of 4 bits with a mask", "palette4.ico", {}, {}},
      {"ICO of 1 bit with a mask", "bits1.ico", {}, {}},
      {"ICO 32 bits without alpha goes by its mask", "noalpha32.ico", {}, {}},
      {"CUR palette of 4 bits with a mask", "palette4.cur", {}, {}},
      {"ICO of 16 bits", "rgb24.ico", "an icon picture of 16 bits, not read",
       [](std::string& f) { f[6 + 16 + 14] = 16; }},
      {"ICO cut short", "bmp32.ico", "damaged icon data",
       [](std::string& f) { f.resize(f.size() / 2); }},
      // Its only picture is png.ico's PNG cut right before its colour type, at the file's end.
      {"ICO whose only picture is a PNG cut before its colour type", "png.ico",
       "damaged PNG data: the file is cut short",
       [](std::string& f) {
         f.resize(icoField(f, 6 + 12) + 25);
         setIcoField(f, 6 + 8, 25);
       }},
      {"ICO whose picture starts past its end", "bmp32.ico", "directory does not fit the file",
       [](std::string& f) { setIcoField(f, 6 + 12, uint32_t(f.size()) + 10); }},
      // The file and its directory agree, the picture's colours end early.
      {"ICO of 32 bits cut short in its colours", "bmp32.ico", "the picture is cut short",
       [](std::string& f) {
         const uint32_t cut = 32 * 4 + 300;  // the mask and some colours
         f.resize(f.size() - cut);
         setIcoField(f, 6 + 8, icoField(f, 6 + 8) - cut);
       }},
  };
  return all;
}

void PrintTo(const FixtureFileCase& c, std::ostream* os) { *os << c.file; }

class PictureFixtureFiles : public ::testing::TestWithParam<FixtureFileCase> {};

TEST_P(PictureFixtureFiles, AreDrawnAsAnIndependentDecoderReadsThem) {
  const FixtureFileCase& c = GetParam();
  std::string bytes = TempDir::read(pictureFixtures() / c.file);
  ASSERT_FALSE(bytes.empty()) << (pictureFixtures() / c.file);
  if (c.damage) c.damage(bytes);
  TempDir dir;
  const std::filesystem::path file = dir.write(c.file, bytes);
  std::vector<std::string> lines;
  plat::ImageList list([&](const std::string& s) { lines.push_back(s); });
  const int index = list.load("ite_" + c.file, file);
  if (!c.refusal.empty()) {
    EXPECT_EQ(index, -1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.refusal), std::string::npos) << lines[0];
    return;
  }
  ASSERT_GE(index, 0) << (lines.empty() ? "" : lines[0]);
  EXPECT_TRUE(lines.empty()) << lines[0];
  const plat::Picture want = wantedPixels(c.file);
  const plat::Picture& got = *list.picture(index);
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  ASSERT_EQ(got.pixels.size(), want.pixels.size());
  int wrong = 0;
  for (size_t i = 0; i < got.pixels.size() && wrong < 5; ++i) {
    const uint32_t g = got.pixels[i], w = want.pixels[i];
    // Where nothing shows, the colour does not matter.
    if (alpha(g) == alpha(w) && (alpha(w) == 0 || g == w)) continue;
    ++wrong;
    ADD_FAILURE() << "pixel (" << i % size_t(got.width) << ", " << i / size_t(got.width) << ") is "
                  << std::hex << g << ", not " << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFixtureFiles, ::testing::ValuesIn(fixtureFileCases()),
                         ts::NameFrom<&FixtureFileCase::name>{});

}  // namespace
