// JPEG 2000 files and codestreams through OpenJPEG, read from memory.
#include <openjpeg.h>

#include <algorithm>
#include <cstring>

#include "platform/pictures/imagecodecs.h"
#include "platform/imagedecode.h"

namespace plat {

namespace {

// The read position into the in-memory bytes, shared by the three stream callbacks below; each of
// them keeps pos between 0 and bytes.size().
struct MemStream {
  std::string_view bytes;
  size_t pos = 0;
};

OPJ_SIZE_T memRead(void* buf, OPJ_SIZE_T n, void* user) {
  auto* m = static_cast<MemStream*>(user);
  // Once the data is used up, (OPJ_SIZE_T)-1 is returned, which OpenJPEG takes as the end of the
  // stream.
  if (m->pos >= m->bytes.size()) return static_cast<OPJ_SIZE_T>(-1);
  size_t k = std::min<size_t>(n, m->bytes.size() - m->pos);
  std::memcpy(buf, m->bytes.data() + m->pos, k);
  m->pos += k;
  return k;
}

OPJ_OFF_T memSkip(OPJ_OFF_T n, void* user) {
  auto* m = static_cast<MemStream*>(user);
  // A skip is clamped to the data, and the distance actually moved is returned: at pos 10 of 100,
  // a skip of -20 moves -10 and one of 200 moves 90.
  if (n < 0)
    n = -std::min<OPJ_OFF_T>(-n, static_cast<OPJ_OFF_T>(m->pos));
  else
    n = std::min<OPJ_OFF_T>(n, static_cast<OPJ_OFF_T>(m->bytes.size() - m->pos));
  m->pos += n;
  return n;
}

OPJ_BOOL memSeek(OPJ_OFF_T n, void* user) {
  auto* m = static_cast<MemStream*>(user);
  // Seeking to exactly the end is allowed; anything past it or below 0 fails.
  if (n < 0 || static_cast<size_t>(n) > m->bytes.size()) return OPJ_FALSE;
  m->pos = static_cast<size_t>(n);
  return OPJ_TRUE;
}

// A signed sample is first moved up by half its range, then shifted to 8 bits: 12-bit 4095 gives
// 255, 4-bit 15 gives 240, signed 8-bit -128 gives 0.
uint8_t compByte(const opj_image_comp_t& c, size_t i) {
  int v = c.data[i];
  if (c.sgnd) v += 1 << (c.prec - 1);
  if (c.prec > 8)
    v >>= (c.prec - 8);
  else if (c.prec < 8)
    v <<= (8 - c.prec);
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Grey, grey with alpha, RGB or RGBA with every component at full resolution.
std::optional<Picture> jp2Pixels(const opj_image_t& img) {
  int n = static_cast<int>(img.numcomps);
  if (n < 1 || n > 4) return std::nullopt;
  const opj_image_comp_t* c = img.comps;
  long long w = c[0].w, h = c[0].h;
  if (!pictureSizeOk(w, h)) return std::nullopt;
  // Every component must match the first one's size, so subsampled components are refused.
  for (int k = 0; k < n; ++k)
    if (c[k].w != c[0].w || c[k].h != c[0].h || !c[k].data || c[k].prec < 1 || c[k].prec > 16)
      return std::nullopt;
  Picture p{int(w), int(h), std::vector<uint32_t>(size_t(w * h))};
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    // One component is grey, two are grey with alpha, three are RGB and four are RGBA.
    uint32_t r = compByte(c[0], i), g = r, b = r, a = 255;
    if (n >= 3) g = compByte(c[1], i), b = compByte(c[2], i);
    if (n == 2) a = compByte(c[1], i);
    if (n == 4) a = compByte(c[3], i);
    p.pixels[i] = argb(r, g, b, a);
  }
  return p;
}

}  // namespace

std::optional<Picture> decodeJpeg2000(std::string_view bytes, bool codestream, std::string& error) {
  const OPJ_CODEC_FORMAT format = codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2;
  MemStream mem{bytes, 0};
  opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
  opj_stream_set_user_data(stream, &mem, nullptr);
  opj_stream_set_user_data_length(stream, bytes.size());
  opj_stream_set_read_function(stream, memRead);
  opj_stream_set_skip_function(stream, memSkip);
  opj_stream_set_seek_function(stream, memSeek);
  opj_codec_t* codec = opj_create_decompress(format);
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  opj_image_t* img = nullptr;
  // The size check sits between reading the header and decoding, so an oversized picture is
  // refused before its samples are decoded.
  bool ok = opj_setup_decoder(codec, &params) && opj_read_header(stream, codec, &img) && img &&
            img->numcomps > 0 && pictureSizeOk(img->comps[0].w, img->comps[0].h) &&
            opj_decode(codec, stream, img) && opj_end_decompress(codec, stream);
  std::optional<Picture> pic;
  if (ok) pic = jp2Pixels(*img);
  // The image exists only if the header read produced it; codec and stream are released on every
  // path.
  if (img) opj_image_destroy(img);
  opj_destroy_codec(codec);
  opj_stream_destroy(stream);
  if (!pic) error = "undecodable JPEG 2000 data";
  return pic;
}

}  // namespace plat
