// The kinds left to SDL2_image (BMP, GIF, TGA, PNM, PCX, XPM and the others it reads by
// content). The surface it hands back is converted to the canvas's one layout, ARGB8888; the
// surface's declared layout is checked before the conversion reads it and the converted one
// before its bytes are copied, so a surface that does not hold what it says is refused.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "platform/imagecodecs.h"
#include "platform/imagedecode.h"

namespace plat {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The layout a surface declares is one SDL knows, and its rows are long enough for it.
bool wellformed(const SDL_Surface& s) {
  const SDL_PixelFormat* f = s.format;
  if (!f || !s.pixels || s.w <= 0 || s.h <= 0) return false;
  if (f->format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(f->format)) return false;
  if (f->BitsPerPixel != SDL_BITSPERPIXEL(f->format) ||
      f->BytesPerPixel != SDL_BYTESPERPIXEL(f->format))
    return false;
  if (SDL_ISPIXELFORMAT_INDEXED(f->format))
    return f->palette && f->palette->ncolors > 0 && s.pitch >= (long long)s.w * f->BitsPerPixel / 8;
  return s.pitch >= (long long)s.w * f->BytesPerPixel;
}

}  // namespace

std::optional<Picture> decodeSdlImage(std::string_view bytes, const std::string& extension,
                                      std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // The extension is only a hint: SDL_image tries the kinds it recognises by content first,
  // and needs the hint for TGA, which has no signature.
  std::string type = extension;
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SurfacePtr s(IMG_LoadTyped_RW(rw, 1, type.c_str()), SDL_FreeSurface);
  if (!s) {
    error = IMG_GetError();
    return std::nullopt;
  }
  // Refused before the conversion: a few header bytes can declare sides that would make the
  // converted copy several times the size SDL_image already allocated.
  if (!pictureSizeOk(s->w, s->h)) {
    error = "picture too large";
    return std::nullopt;
  }
  if (!wellformed(*s)) {
    error = "the decoder gave pixels in a layout it does not describe";
    return std::nullopt;
  }
  SurfacePtr argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || argb->w != s->w ||
      argb->h != s->h || argb->pitch < argb->w * 4) {
    error = argb ? "the picture could not be converted" : SDL_GetError();
    return std::nullopt;
  }
  Picture p{argb->w, argb->h, std::vector<uint32_t>(size_t(argb->w) * argb->h)};
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&p.pixels[size_t(y) * p.width],
                static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                size_t(p.width) * 4);
  return p;
}

}  // namespace plat
