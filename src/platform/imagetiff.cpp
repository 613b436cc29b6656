// TIFF through libtiff's RGBA reader, which takes every photometric kind the library knows.
// That reader hands out premultiplied colour: it multiplies unassociated (straight) alpha in, and
// passes associated alpha through as stored. The canvas blends straight alpha, so a straight
// alpha is declared associated to the reader (the samples then come through untouched), and an
// associated one is divided out again here.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/imagecodecs.h"
#include "platform/imagedecode.h"

namespace plat {

namespace {

// The most one allocation of the library may take: more than the largest picture we take.
constexpr tmsize_t kMaxAlloc = tmsize_t(maxpicturearea) * 4 + (64 << 20);

struct Source {
  std::string_view bytes;
  toff_t pos = 0;
  std::string error;
  bool toolarge = false;
};

tmsize_t onread(thandle_t h, void* out, tmsize_t n) {
  auto* s = static_cast<Source*>(h);
  if (s->pos >= s->bytes.size() || n <= 0) return 0;
  const size_t k = std::min<size_t>(size_t(n), s->bytes.size() - size_t(s->pos));
  std::memcpy(out, s->bytes.data() + s->pos, k);
  s->pos += k;
  return tmsize_t(k);
}

tmsize_t onwrite(thandle_t, void*, tmsize_t) { return 0; }

toff_t onseek(thandle_t h, toff_t offset, int whence) {
  auto* s = static_cast<Source*>(h);
  toff_t base = whence == SEEK_CUR ? s->pos : whence == SEEK_END ? s->bytes.size() : 0;
  s->pos = base + offset;
  return s->pos;
}

int onclose(thandle_t) { return 0; }
toff_t onsize(thandle_t h) { return static_cast<Source*>(h)->bytes.size(); }
int onmap(thandle_t, void**, toff_t*) { return 0; }
void onunmap(thandle_t, void*, toff_t) {}

int onerror(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto* s = static_cast<Source*>(user);
  if (s->error.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    s->error = text;
  }
  return 1;
}

int onwarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* openfrom(Source& s) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, onerror, &s);
  TIFFOpenOptionsSetWarningHandlerExtR(options, onwarning, &s);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxAlloc);
  TIFF* tif = TIFFClientOpenExt("picture", "rm", &s, onread, onwrite, onseek, onclose, onsize,
                                onmap, onunmap, options);
  TIFFOpenOptionsFree(options);
  return tif;
}

// True when the colour is stored premultiplied; a straight alpha is relabelled for the reader.
bool takealpha(TIFF* tif) {
  uint16_t count = 0;
  uint16_t* kinds = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0) return false;
  if (kinds[0] == EXTRASAMPLE_ASSOCALPHA) return true;
  if (kinds[0] != EXTRASAMPLE_UNASSALPHA) return false;
  std::vector<uint16_t> relabelled(kinds, kinds + count);
  relabelled[0] = EXTRASAMPLE_ASSOCALPHA;
  // Should the library refuse, it premultiplies as before, and the division below undoes it.
  return TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, count, relabelled.data()) != 1;
}

uint32_t straight(uint32_t abgr, bool premultiplied) {
  uint32_t r = TIFFGetR(abgr), g = TIFFGetG(abgr), b = TIFFGetB(abgr), a = TIFFGetA(abgr);
  if (premultiplied && a < 255) {
    auto undo = [a](uint32_t v) {
      return a == 0 ? 0 : std::min<uint32_t>(255, (v * 255 + a / 2) / a);
    };
    r = undo(r), g = undo(g), b = undo(b);
  }
  return argb(r, g, b, a);
}

std::optional<Picture> readpicture(TIFF* tif, Source& s) {
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  if (!pictureSizeOk(w, h)) {
    s.toolarge = true;
    return std::nullopt;
  }
  const bool premultiplied = takealpha(tif);
  char why[1024] = {};
  TIFFRGBAImage img;
  if (!TIFFRGBAImageOK(tif, why) || !TIFFRGBAImageBegin(&img, tif, 0, why)) {
    s.error = why;
    return std::nullopt;
  }
  img.req_orientation = ORIENTATION_TOPLEFT;
  std::vector<uint32_t> raster(size_t(w) * h);
  const bool ok = TIFFRGBAImageGet(&img, raster.data(), w, h) == 1;
  TIFFRGBAImageEnd(&img);
  if (!ok) return std::nullopt;
  Picture p{int(w), int(h), std::move(raster)};
  for (uint32_t& px : p.pixels) px = straight(px, premultiplied);
  return p;
}

}  // namespace

std::optional<Picture> decodeTiff(std::string_view bytes, std::string& error) {
  Source s{bytes, 0, {}};
  std::optional<Picture> p;
  if (TIFF* tif = openfrom(s)) {
    p = readpicture(tif, s);
    TIFFClose(tif);
  }
  if (!p)
    error = s.toolarge ? "picture too large"
                       : "damaged TIFF data: " + (s.error.empty() ? "no picture" : s.error);
  return p;
}

}  // namespace plat
