// Windows icons and cursors (ICO, CUR), read here from the file's own layout so that the alpha
// of their pictures is kept. A file holds several pictures; the largest is drawn, the one of
// most bits among equals, its bits read from the picture itself: the directory's count is 0 for
// every PNG and in the files of some writers. Each is a PNG (read by the PNG decoder) or a BMP
// without its file header: colours of 1, 4, 8, 24 or 32 bits, then a 1-bit mask, 1 where the
// picture is clear. A 32-bit picture carries its own alpha, and its mask counts only when every
// alpha is 0 (old icons that left the byte unused).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imagedecode.h"
#include "platform/pictures/imagecodecs.h"

namespace plat {

namespace {

uint32_t icole(std::string_view b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = n; i-- > 0;) v = v << 8 | uint8_t(b[at + i]);
  return v;
}

struct IcoEntry {
  uint32_t width = 0, height = 0, bits = 0, size = 0, offset = 0;
};

constexpr std::string_view kIcoPngSignature("\x89PNG\r\n\x1A\n", 8);

// The bits a pixel of an icon's picture holds, from its own header: a PNG's bit depth times the
// channels of its colour type, a bitmap's bit count; 0 when the header does not say.
uint32_t icopicturebits(std::string_view d) {
  if (d.starts_with(kIcoPngSignature)) {
    if (d.size() < 26 || d.substr(12, 4) != "IHDR") return 0;
    const uint32_t depth = uint8_t(d[24]);
    switch (uint8_t(d[25])) {
      case 0:
      case 3:
        return depth;
      case 2:
        return depth * 3;
      case 4:
        return depth * 2;
      case 6:
        return depth * 4;
      default:
        return 0;
    }
  }
  return d.size() >= 16 ? icole(d, 14, 2) : 0;
}

// The directory of an icon or cursor file, when the bytes hold one whose pictures lie inside.
std::vector<IcoEntry> icoentries(std::string_view b) {
  std::vector<IcoEntry> out;
  if (b.size() < 6 || icole(b, 0, 2) != 0) return out;
  const uint32_t type = icole(b, 2, 2), count = icole(b, 4, 2);
  if ((type != 1 && type != 2) || count == 0 || b.size() < 6 + size_t(count) * 16) return out;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = 6 + size_t(i) * 16;
    IcoEntry e;
    e.width = uint8_t(b[at]) ? uint8_t(b[at]) : 256;
    e.height = uint8_t(b[at + 1]) ? uint8_t(b[at + 1]) : 256;
    e.size = icole(b, at + 8, 4);
    e.offset = icole(b, at + 12, 4);
    if (e.offset < 6 || e.offset > b.size() || b.size() - e.offset < e.size || e.size < 8)
      return {};
    e.bits = icopicturebits(b.substr(e.offset, e.size));
    out.push_back(e);
  }
  return out;
}

std::optional<Picture> icobmp(std::string_view d, std::string& error) {
  auto damaged = [&](const std::string& why) {
    error = "damaged icon data: " + why;
    return std::nullopt;
  };
  if (d.size() < 40) return damaged("the picture's header is cut short");
  const uint32_t headersize = icole(d, 0, 4);
  const int32_t w = int32_t(icole(d, 4, 4)), h2 = int32_t(icole(d, 8, 4));
  const uint32_t bits = icole(d, 14, 2), compression = icole(d, 16, 4);
  uint32_t colours = icole(d, 32, 4);
  if (headersize < 40 || headersize > d.size()) return damaged("the picture's header is cut short");
  // The height counts the colours and the mask, rows from the bottom.
  const int32_t h = h2 / 2;
  if (!pictureSizeOk(w, h) || h2 % 2) return damaged("odd picture sides");
  if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    error = "an icon picture of " + std::to_string(bits) + " bits" +
            (compression ? " with compression " + std::to_string(compression) : "") + ", not read";
    return std::nullopt;
  }
  if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
  if (bits > 8) colours = 0;
  const size_t palette = headersize, pixels = palette + size_t(colours) * 4;
  const size_t stride = (size_t(w) * bits + 31) / 32 * 4, maskstride = (size_t(w) + 31) / 32 * 4;
  const size_t mask = pixels + stride * size_t(h);
  // The mask may be left out of a 32-bit picture: its alpha says everything.
  const bool hasmask = d.size() >= mask + maskstride * size_t(h);
  if (d.size() < mask || (!hasmask && bits != 32)) return damaged("the picture is cut short");

  Picture p{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
  bool anyalpha = false;
  for (int32_t y = 0; y < h; ++y) {
    const size_t row = pixels + size_t(h - 1 - y) * stride;
    uint32_t* out = &p.pixels[size_t(y) * size_t(w)];
    for (int32_t x = 0; x < w; ++x) {
      if (bits == 32) {
        out[x] = icole(d, row + size_t(x) * 4, 4);  // B, G, R, A: already the canvas's value
        anyalpha = anyalpha || out[x] >> 24;
      } else if (bits == 24) {
        out[x] = 0xFF000000u | icole(d, row + size_t(x) * 3, 3);
      } else {
        const size_t bit = size_t(x) * bits;
        const uint32_t index =
            uint8_t(d[row + bit / 8]) >> (8 - bits - bit % 8) & ((1u << bits) - 1);
        out[x] = index < colours ? 0xFF000000u | (icole(d, palette + index * 4, 4) & 0xFFFFFF)
                                 : 0xFF000000u;
      }
    }
  }
  if (bits == 32 && anyalpha) return p;
  if (!hasmask) return p;
  for (int32_t y = 0; y < h; ++y) {
    const size_t row = mask + size_t(h - 1 - y) * maskstride;
    for (int32_t x = 0; x < w; ++x) {
      uint32_t& px = p.pixels[size_t(y) * size_t(w) + size_t(x)];
      const bool clear = uint8_t(d[row + size_t(x) / 8]) >> (7 - x % 8) & 1;
      px = clear ? px & 0xFFFFFF : px | 0xFF000000u;
    }
  }
  return p;
}

}  // namespace

bool looksLikeIcon(std::string_view bytes, std::string_view extension) {
  // A TGA can start as a cursor does, never as an icon (its type 1 needs a colour map).
  return bytes.starts_with(std::string_view("\0\0\1\0", 4)) ||
         (bytes.starts_with(std::string_view("\0\0\2\0", 4)) &&
          (extension == "cur" || !icoentries(bytes).empty()));
}

std::optional<Picture> decodeIco(std::string_view bytes, std::string& error) {
  const std::vector<IcoEntry> entries = icoentries(bytes);
  if (entries.empty()) {
    error = "damaged icon data: its directory does not fit the file";
    return std::nullopt;
  }
  const IcoEntry* best = &entries[0];
  for (const IcoEntry& e : entries)
    if (uint64_t(e.width) * e.height > uint64_t(best->width) * best->height ||
        (e.width == best->width && e.height == best->height && e.bits > best->bits))
      best = &e;
  const std::string_view data = bytes.substr(best->offset, best->size);
  if (data.starts_with(kIcoPngSignature)) return decodePng(data, error);
  return icobmp(data, error);
}

}  // namespace plat
