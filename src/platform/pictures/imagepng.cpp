// PNG through libpng, every colour type and depth asked for as 8-bit BGRA: palette and grey
// widened, a transparent grey or colour (tRNS) turned into alpha, 16 bits scaled down, interlaced
// passes put together, written by libpng straight into the picture. The layout libpng reports
// after its transformations is checked before it writes a byte, so a file it reads in some
// other way is refused, never drawn garbled.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>

#include "platform/pictures/imagecodecs.h"
#include "platform/imagedecode.h"

namespace plat {

namespace {

// Everything the decoding touches lives here, outside the frames libpng's error jump leaves,
// so no destructor is skipped by it.
struct PngWork {
  std::string_view bytes;
  size_t pos = 0;
  std::string error;
  Picture picture;
  std::vector<png_bytep> rows;
};

void onerror(png_structp png, png_const_charp message) {
  auto* w = static_cast<PngWork*>(png_get_error_ptr(png));
  if (w->error.empty()) w->error = std::string("damaged PNG data: ") + message;
  png_longjmp(png, 1);
}

// Warnings (an odd colour profile, a bad checksum of an optional chunk) leave the pixels
// readable; the picture is drawn as the other readers draw it.
void onwarning(png_structp, png_const_charp) {}

void onread(png_structp png, png_bytep out, png_size_t n) {
  auto* w = static_cast<PngWork*>(png_get_io_ptr(png));
  if (w->bytes.size() - w->pos < n) png_error(png, "the file is cut short");
  std::memcpy(out, w->bytes.data() + w->pos, n);
  w->pos += n;
}

// Transformations to 8-bit BGRA whatever the file holds: in memory, on a little-endian machine,
// the canvas's 32-bit value, so libpng writes the picture's pixels in place.
static_assert(std::endian::native == std::endian::little, "pixels are written as BGRA bytes");
void askforbgra(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
  png_set_scale_16(png);
  if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// The rows straight into the picture's pixels, once their layout is what was asked for.
bool readrows(png_structp png, png_infop info, PngWork& w) {
  Picture& p = w.picture;
  const size_t stride = size_t(p.width) * 4;
  if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != stride) {
    w.error = "libpng gave an unexpected pixel layout";
    return false;
  }
  p.pixels.resize(size_t(p.width) * size_t(p.height));
  w.rows.resize(size_t(p.height));
  for (size_t y = 0; y < w.rows.size(); ++y)
    w.rows[y] = reinterpret_cast<png_bytep>(&p.pixels[y * size_t(p.width)]);
  png_read_image(png, w.rows.data());
  return true;
}

// The whole read; false when libpng gave up (its reason in w.error).
bool read(png_structp png, png_infop info, PngWork& w) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &w, onread);
  png_set_user_limits(png, maxpictureside, maxpictureside);
  png_read_info(png, info);
  w.picture.width = int(png_get_image_width(png, info));
  w.picture.height = int(png_get_image_height(png, info));
  if (!pictureSizeOk(w.picture.width, w.picture.height)) {
    w.error = "picture too large";
    return false;
  }
  askforbgra(png, info);
  return readrows(png, info, w);
}

}  // namespace

std::optional<Picture> decodePng(std::string_view bytes, std::string& error) {
  PngWork w;
  w.bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &w, onerror, onwarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && read(png, info, w);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) {
    error = w.error.empty() ? "out of memory" : w.error;
    return std::nullopt;
  }
  return std::move(w.picture);
}

}  // namespace plat
