// Photoshop pictures: the merged picture a PSD file keeps after its layers, read here from the
// file's own layout. Grey and RGB pictures of 8 or 16 bits a channel are read, stored raw or
// run-length coded (PackBits, what image editors write by default). The first channel after the
// colours is the picture's transparency only when the layer-and-mask section says so (a layer
// count below 0); otherwise it, like any further one, is a saved selection or a spot colour and
// the picture is opaque. Everything else is refused with a reason that says what the file holds.
//
// Photoshop blends the colours of the merged picture with white where it is partly transparent;
// other writers, ImageMagick among them, keep the straight colours. A blend with white leaves every
// channel at least 1 - a (as fractions), so a file whose partly clear pixels all are that light is
// taken as blended and the white taken out again; one darker pixel shows straight colours, kept.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imagedecode.h"
#include "platform/pictures/imagecodecs.h"

namespace plat {

namespace {

// Reads big-endian fields from the file, never past its end.
struct PsdReader {
  std::string_view bytes;
  size_t pos = 0;
  bool ok = true;

  const uint8_t* take(size_t n) {
    if (!ok || bytes.size() - pos < n) {
      ok = false;
      return nullptr;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + pos);
    pos += n;
    return p;
  }
  uint32_t be(size_t n) {
    const uint8_t* p = take(n);
    uint32_t v = 0;
    for (size_t i = 0; p && i < n; ++i) v = v << 8 | p[i];
    return v;
  }
  // A section that starts with its 32-bit length.
  std::string_view section() {
    const uint32_t n = be(4);
    const uint8_t* p = take(n);
    return p ? std::string_view(reinterpret_cast<const char*>(p), n) : std::string_view();
  }
};

// Whether the layer-and-mask section marks the merged picture's first extra channel as its
// transparency: its layer count is below 0. Pictures of 16 and 32 bits keep their layers in an
// 'Lr16' or 'Lr32' block after an empty layer info and the global mask.
bool mergedhasalpha(std::string_view layersandmasks) {
  PsdReader r{layersandmasks};
  const uint32_t infolength = r.be(4);
  if (infolength >= 2) return int16_t(r.be(2)) < 0;
  r.take(infolength);
  r.section();  // the global layer mask
  while (r.ok) {
    const uint8_t* signature = r.take(4);
    const uint8_t* key = r.take(4);
    const uint32_t length = r.be(4);
    if (!r.ok) return false;
    const std::string_view sig(reinterpret_cast<const char*>(signature), 4),
        name(reinterpret_cast<const char*>(key), 4);
    if (sig != "8BIM" && sig != "8B64") return false;
    if (name == "Lr16" || name == "Lr32") return length >= 2 && int16_t(r.be(2)) < 0 && r.ok;
    r.take(length);
  }
  return false;
}

const char* psdmodename(uint32_t mode) {
  switch (mode) {
    case 0:
      return "bitmap";
    case 1:
      return "grey";
    case 2:
      return "indexed-colour";
    case 3:
      return "RGB";
    case 4:
      return "CMYK";
    case 7:
      return "multichannel";
    case 8:
      return "duotone";
    case 9:
      return "Lab";
    default:
      return "unknown-mode";
  }
}

// PackBits: a count byte n, then n + 1 bytes as they are (n < 128), or one byte repeated
// 257 - n times (n > 128); 128 is no operation. The row must come out exactly `out` long.
bool unpackbits(const uint8_t* in, size_t inlen, uint8_t* out, size_t outlen) {
  size_t i = 0, o = 0;
  while (i < inlen && o < outlen) {
    const int n = in[i++];
    if (n < 128) {
      const size_t len = size_t(n) + 1;
      if (inlen - i < len || outlen - o < len) return false;
      for (size_t k = 0; k < len; ++k) out[o++] = in[i++];
    } else if (n > 128) {
      const size_t len = 257 - size_t(n);
      if (i >= inlen || outlen - o < len) return false;
      const uint8_t v = in[i++];
      for (size_t k = 0; k < len; ++k) out[o++] = v;
    }
  }
  return o == outlen;
}

// One channel's value as 8 bits, with Photoshop's white blend taken out: c = c' a + (1 - a) for
// channels and alpha as fractions of `max`, solved for c' and rounded once, to 8 bits. Only a
// file whose every partly clear pixel has c >= 1 - a comes here with its alpha, so c' >= 0 (held
// there all the same), and c <= 1 keeps c' <= 1. Clear and opaque pixels keep theirs, as does a
// pixel given with a = max.
uint32_t unblendwhite(uint32_t c, uint32_t a, uint32_t max) {
  const uint64_t den = a == 0 || a == max ? max : a;
  const int64_t num = (a == 0 || a == max ? int64_t(c) : int64_t(c) + a - max) * 255;
  if (num <= 0) return 0;
  return uint32_t((uint64_t(num) * 2 + den) / (den * 2));
}

}  // namespace

std::optional<Picture> decodePsd(std::string_view bytes, std::string& error) {
  PsdReader r{bytes};
  r.take(4);  // "8BPS", checked by the caller
  const uint32_t version = r.be(2);
  r.take(6);
  const uint32_t channels = r.be(2), height = r.be(4), width = r.be(4), depth = r.be(2),
                 mode = r.be(2);
  if (!r.ok) {
    error = "damaged Photoshop data: the header is cut short";
    return std::nullopt;
  }
  if (version != 1) {
    error = version == 2 ? "a large-document Photoshop file (PSB), not read"
                         : "damaged Photoshop data: unknown version " + std::to_string(version);
    return std::nullopt;
  }
  const uint32_t colours = mode == 1 ? 1 : mode == 3 ? 3 : 0;
  const std::string holds = std::string("a Photoshop ") + psdmodename(mode) + " picture of " +
                            std::to_string(depth) + "-bit channels";
  if (colours == 0 || (depth != 8 && depth != 16)) {
    error = holds + ", not read (only grey and RGB of 8 or 16 bits are)";
    return std::nullopt;
  }
  if (channels < colours || channels > 56) {
    error = "damaged Photoshop data: " + std::to_string(channels) + " channels in " + holds;
    return std::nullopt;
  }
  if (!pictureSizeOk(width, height)) {
    error = "picture too large";
    return std::nullopt;
  }
  r.section();  // colour mode data
  r.section();  // image resources
  const std::string_view layersandmasks = r.section();
  const uint32_t compression = r.be(2);
  if (!r.ok) {
    error = "damaged Photoshop data: the file ends before its merged picture";
    return std::nullopt;
  }
  if (compression > 1) {
    error = holds + (compression < 4 ? " compressed with ZIP" : " of an unknown compression") +
            ", not read";
    return std::nullopt;
  }

  const bool alpha = channels > colours && mergedhasalpha(layersandmasks);
  const size_t used = colours + (alpha ? 1 : 0);
  // The rows read below are those of the channels the file says it holds, never more.
  if (used > channels) {
    error = "damaged Photoshop data: " + holds + " lacks the channel of its transparency";
    return std::nullopt;
  }
  const size_t samplebytes = depth / 8, rowbytes = size_t(width) * samplebytes;
  const size_t rows = size_t(channels) * height, usedrows = used * height;
  // Where each row's bytes lie, and how many there are.
  std::vector<std::pair<const uint8_t*, size_t>> rowdata(usedrows);
  if (compression == 0) {
    for (size_t i = 0; i < usedrows; ++i) rowdata[i] = {r.take(rowbytes), rowbytes};
  } else {
    std::vector<uint32_t> counts(rows);
    for (uint32_t& c : counts) c = r.be(2);
    // Two bytes of PackBits give at most 128: a shorter row is damaged, and a file cannot ask
    // for much more memory than it is long.
    for (size_t i = 0; r.ok && i < usedrows; ++i)
      if (size_t(counts[i]) * 64 < rowbytes)
        r.ok = false;
      else
        rowdata[i] = {r.take(counts[i]), counts[i]};
  }
  if (!r.ok) {
    error = "damaged Photoshop data: " + holds + " is cut short";
    return std::nullopt;
  }

  const size_t count = size_t(width) * height;
  std::vector<uint16_t> planes(used * count);
  std::vector<uint8_t> unpacked(compression ? rowbytes : 0);
  for (size_t i = 0; i < usedrows; ++i) {
    const uint8_t* row = rowdata[i].first;
    if (compression) {
      if (!unpackbits(row, rowdata[i].second, unpacked.data(), rowbytes)) {
        error = "damaged Photoshop data: a run-length coded row of " + holds + " does not fit";
        return std::nullopt;
      }
      row = unpacked.data();
    }
    uint16_t* out = &planes[i * width];
    if (depth == 8)
      for (size_t x = 0; x < width; ++x) out[x] = row[x];
    else
      for (size_t x = 0; x < width; ++x) out[x] = uint16_t(row[2 * x] << 8 | row[2 * x + 1]);
  }

  const uint32_t max = depth == 8 ? 255 : 65535;
  bool matted = true;
  for (size_t i = 0; alpha && matted && i < count; ++i) {
    const uint32_t a = planes[colours * count + i];
    for (size_t k = 0; a > 0 && a < max && k < colours; ++k)
      matted = matted && planes[k * count + i] + a >= max;
  }
  Picture p{int(width), int(height), std::vector<uint32_t>(count)};
  for (size_t i = 0; i < count; ++i) {
    const uint32_t a = alpha ? planes[colours * count + i] : max;
    uint32_t c[3];
    for (size_t k = 0; k < 3; ++k)
      c[k] = unblendwhite(planes[(colours == 3 ? k : 0) * count + i], matted ? a : max, max);
    p.pixels[i] = argb(c[0], c[1], c[2], (a * 255 * 2 + max) / (max * 2));
  }
  return p;
}

}  // namespace plat
