// JPEG through libjpeg. Grey and colour pictures come out as BGRA from the library itself; a
// four-channel picture (CMYK, or YCCK that the library turns into CMYK) is read as CMYK and
// mixed to RGB here, inverted first when an Adobe marker says the ink values are stored the
// Adobe way (255 = no ink). A file that ends before its last scan is refused as cut short rather
// than drawn with the grey the library fills the missing part with.
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>
#include <jerror.h>

#include <bit>
#include <csetjmp>

#include "platform/pictures/imagecodecs.h"
#include "platform/imagedecode.h"

namespace plat {

namespace {

// Everything the decoding touches lives here, outside the frames libjpeg's error jump leaves.
struct JpegWork {
  jpeg_error_mgr errors{};
  jmp_buf jump{};
  std::string error;
  bool cutshort = false;
  Picture picture;
  std::vector<JSAMPLE> row;
};

void onerror(j_common_ptr info) {
  auto* w = static_cast<JpegWork*>(info->client_data);
  char text[JMSG_LENGTH_MAX] = {};
  info->err->format_message(info, text);
  // Data that ends early makes the library find a marker it did not expect: the end is the fault.
  w->error = std::string("damaged JPEG data: ") + (w->cutshort ? "the file is cut short" : text);
  longjmp(w->jump, 1);
}

// Warnings about stray bytes leave a readable picture; only the end of the data matters.
void onmessage(j_common_ptr info, int level) {
  auto* w = static_cast<JpegWork*>(info->client_data);
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) w->cutshort = true;
}

// Ink to light: each colour is what its ink and the black leave of the white.
uint32_t mixcmyk(const JSAMPLE* q, bool adobe) {
  auto light = [](uint32_t v) { return 255 - v; };
  uint32_t c = q[0], m = q[1], y = q[2], k = q[3];
  if (!adobe) c = light(c), m = light(m), y = light(y), k = light(k);
  auto times = [](uint32_t a, uint32_t b) { return (a * b + 127) / 255; };
  return argb(times(c, k), times(m, k), times(y, k), 255);
}

// Grey and colour pictures come as BGRA, on a little-endian machine the canvas's 32-bit value,
// so the library writes them into the picture's pixels in place; ink is mixed row by row.
static_assert(std::endian::native == std::endian::little, "pixels are written as BGRA bytes");
void readrows(jpeg_decompress_struct& info, JpegWork& w) {
  Picture& p = w.picture;
  const bool cmyk = info.out_color_space == JCS_CMYK;
  if (cmyk) w.row.resize(size_t(p.width) * size_t(info.output_components));
  p.pixels.resize(size_t(p.width) * size_t(p.height));
  while (info.output_scanline < info.output_height) {
    const size_t y = info.output_scanline;
    uint32_t* out = &p.pixels[y * size_t(p.width)];
    JSAMPROW row = cmyk ? w.row.data() : reinterpret_cast<JSAMPROW>(out);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    if (!cmyk) continue;
    for (int x = 0; x < p.width; ++x)
      out[x] = mixcmyk(row + size_t(x) * size_t(info.output_components), info.saw_Adobe_marker);
  }
}

// The whole read; false when libjpeg gave up (its reason in w.error).
bool read(jpeg_decompress_struct& info, std::string_view bytes, JpegWork& w) {
  if (setjmp(w.jump)) return false;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!pictureSizeOk(info.image_width, info.image_height)) {
    w.error = "picture too large";
    return false;
  }
  const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  w.picture.width = int(info.output_width);
  w.picture.height = int(info.output_height);
  if (info.output_components != 4 || w.picture.width != int(info.image_width)) {
    w.error = "libjpeg gave an unexpected pixel layout";
    return false;
  }
  readrows(info, w);
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

std::optional<Picture> decodeJpeg(std::string_view bytes, std::string& error) {
  JpegWork w;
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&w.errors);
  info.client_data = &w;
  w.errors.error_exit = onerror;
  w.errors.emit_message = onmessage;
  jpeg_create_decompress(&info);
  const bool ok = read(info, bytes, w);
  jpeg_destroy_decompress(&info);
  if (!ok) {
    error = w.error;
    return std::nullopt;
  }
  if (w.cutshort || w.picture.pixels.size() != size_t(w.picture.width) * w.picture.height) {
    error = "damaged JPEG data: the file is cut short";
    return std::nullopt;
  }
  return std::move(w.picture);
}

}  // namespace plat
