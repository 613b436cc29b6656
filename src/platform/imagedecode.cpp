/*
 * Turns picture file bytes into a Picture with alpha in each pixel's top byte. decodePictureBytes
 * picks the decoder: empty input fails, kinds nothing here reads are named in unsupported without
 * an error, JPEG 2000 and PSD are recognised by their leading bytes, and the rest goes to
 * SDL_image with the extension as a hint. OpenJPEG reads from memory through the MemStream
 * callbacks. The SDL and JPEG 2000 paths check the declared size with pictureSizeOk before their
 * largest allocation.
 */
#include "platform/imagedecode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/imagepsd.h"

namespace plat {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // Through unsigned char, because tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Kinds a game may name that nothing here decodes: by content first, then by
// extension for files whose content says nothing clear.
std::string unsupportedKind(std::string_view bytes, const std::string& ext) {
  struct Sig {
    std::string_view magic;
    const char* kind;
  };
  static constexpr std::array<Sig, 6> sigs = {{{"DDS ", "DDS"},
                                                {"\x8AMNG\r\n\x1A\n", "MNG"},
                                                {"\x8BJNG\r\n\x1A\n", "JNG"},
                                                {"P7\n", "PAM"},
                                                {"PF\n", "PFM"},
                                                {"Pf\n", "PFM"}}};
  // Content is tried before the extension, which arrives lower-case without its dot.
  for (const Sig& s : sigs)
    if (bytes.starts_with(s.magic)) return s.kind;
  static constexpr std::array<std::pair<std::string_view, const char*>, 5> exts = {
      {{"dds", "DDS"}, {"mng", "MNG"}, {"jng", "JNG"}, {"pam", "PAM"}, {"pfm", "PFM"}}};
  for (const auto& [e, kind] : exts)
    if (ext == e) return kind;
  return "";
}

DecodeResult fail(std::string why) {
  DecodeResult r;
  r.error = std::move(why);
  return r;
}

}  // namespace

bool pictureSizeOk(long long w, long long h) {
  // && stops at the first failed test, so the area is only multiplied out, in long long, for sides
  // already within maxpictureside.
  return w > 0 && h > 0 && w <= maxpictureside && h <= maxpictureside &&
         w * h <= maxpicturearea;
}

namespace {

// ---- SDL2_image ----------------------------------------------------------------------

DecodeResult decodeSdl(std::string_view bytes, const std::string& ext) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail(SDL_GetError());
  // The extension is only a hint: SDL_image tries the kinds it recognises by content first,
  // and needs the hint for TGA, which has no signature.
  std::string type = ext;
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // With 1 as its second argument the call closes rw whether or not it succeeds, so nothing below
  // frees it.
  SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, type.c_str());
  if (!s) return fail(IMG_GetError());
  // Refused before the conversion: a few header bytes can declare sides that would make the
  // converted copy several times the size SDL_image already allocated.
  if (!pictureSizeOk(s->w, s->h)) {
    SDL_FreeSurface(s);
    return fail("picture too large");
  }
  // ARGB8888 is a packed 32-bit format, so each pixel read as uint32_t has alpha in the top byte,
  // as Picture wants.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return fail(SDL_GetError());
  DecodeResult r;
  Picture p{argb->w, argb->h, std::vector<uint32_t>(size_t(argb->w) * argb->h)};
  // Copied row by row because a surface row may be padded: pitch can exceed width * 4.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&p.pixels[size_t(y) * p.width],
                static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                size_t(p.width) * 4);
  SDL_FreeSurface(argb);
  r.picture = std::move(p);
  return r;
}

// ---- OpenJPEG ------------------------------------------------------------------------

struct MemStream {
  std::string_view bytes;
  size_t pos = 0;
};

OPJ_SIZE_T memRead(void* buf, OPJ_SIZE_T n, void* user) {
  auto* m = static_cast<MemStream*>(user);
  // At the end it returns (OPJ_SIZE_T)-1, OpenJPEG's end-of-stream value; otherwise at most what
  // is left.
  if (m->pos >= m->bytes.size()) return static_cast<OPJ_SIZE_T>(-1);
  size_t k = std::min<size_t>(n, m->bytes.size() - m->pos);
  std::memcpy(buf, m->bytes.data() + m->pos, k);
  m->pos += k;
  return k;
}

OPJ_OFF_T memSkip(OPJ_OFF_T n, void* user) {
  auto* m = static_cast<MemStream*>(user);
  // Clamped to the buffer, and the distance actually moved is returned: at pos 10 a skip of -20
  // moves -10, to pos 0.
  if (n < 0) n = -std::min<OPJ_OFF_T>(-n, static_cast<OPJ_OFF_T>(m->pos));
  else n = std::min<OPJ_OFF_T>(n, static_cast<OPJ_OFF_T>(m->bytes.size() - m->pos));
  m->pos += n;
  return n;
}

OPJ_BOOL memSeek(OPJ_OFF_T n, void* user) {
  auto* m = static_cast<MemStream*>(user);
  // An absolute position; the end itself is allowed, anything past it is refused.
  if (n < 0 || static_cast<size_t>(n) > m->bytes.size()) return OPJ_FALSE;
  m->pos = static_cast<size_t>(n);
  return OPJ_TRUE;
}

uint8_t compByte(const opj_image_comp_t& c, size_t i) {
  int v = c.data[i];
  // Brings any precision to 8 bits: signed values are first moved up by half their range, 12-bit
  // 4095 shifts down to 255, 4-bit 15 shifts up to 240, and the clamp catches anything left
  // outside 0 to 255.
  if (c.sgnd) v += 1 << (c.prec - 1);
  if (c.prec > 8) v >>= (c.prec - 8);
  else if (c.prec < 8) v <<= (8 - c.prec);
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Grey, grey with alpha, RGB or RGBA with every component at full resolution.
std::optional<Picture> jp2Pixels(const opj_image_t& img) {
  int n = static_cast<int>(img.numcomps);
  if (n < 1 || n > 4) return std::nullopt;
  const opj_image_comp_t* c = img.comps;
  long long w = c[0].w, h = c[0].h;
  if (!pictureSizeOk(w, h)) return std::nullopt;
  // Every component must match the first in size, so subsampled components are refused rather than
  // stretched.
  for (int k = 0; k < n; ++k)
    if (c[k].w != c[0].w || c[k].h != c[0].h || !c[k].data || c[k].prec < 1 || c[k].prec > 16)
      return std::nullopt;
  Picture p{int(w), int(h), std::vector<uint32_t>(size_t(w * h))};
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    // One component is grey, two grey and alpha, three RGB and four RGBA; alpha is 255 unless a
    // component gives it.
    uint32_t r = compByte(c[0], i), g = r, b = r, a = 255;
    if (n >= 3) g = compByte(c[1], i), b = compByte(c[2], i);
    if (n == 2) a = compByte(c[1], i);
    if (n == 4) a = compByte(c[3], i);
    p.pixels[i] = a << 24 | r << 16 | g << 8 | b;
  }
  return p;
}

DecodeResult decodeJpeg2000(std::string_view bytes, OPJ_CODEC_FORMAT format) {
  MemStream mem{bytes, 0};
  opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
  // mem lives on this stack frame and outlives the stream, so no free function is passed.
  opj_stream_set_user_data(stream, &mem, nullptr);
  opj_stream_set_user_data_length(stream, bytes.size());
  opj_stream_set_read_function(stream, memRead);
  opj_stream_set_skip_function(stream, memSkip);
  opj_stream_set_seek_function(stream, memSeek);
  opj_codec_t* codec = opj_create_decompress(format);
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  opj_image_t* img = nullptr;
  // The chain stops at the first step that fails; the size from the header is checked before
  // opj_decode, so an oversized picture is never decoded.
  bool ok = opj_setup_decoder(codec, &params) && opj_read_header(stream, codec, &img) &&
            img && img->numcomps > 0 && pictureSizeOk(img->comps[0].w, img->comps[0].h) &&
            opj_decode(codec, stream, img) && opj_end_decompress(codec, stream);
  std::optional<Picture> pic;
  if (ok) pic = jp2Pixels(*img);
  // img is tested because it stays null when no header was read; the codec and stream are freed on
  // every path.
  if (img) opj_image_destroy(img);
  opj_destroy_codec(codec);
  opj_stream_destroy(stream);
  if (!pic) return fail("undecodable JPEG 2000 data");
  DecodeResult r;
  r.picture = std::move(pic);
  return r;
}

}  // namespace

DecodeResult decodePictureBytes(std::string_view bytes, std::string_view extension) {
  std::string ext = lower(extension);
  // Normalised so ".PNG" and "png" compare alike.
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  if (bytes.empty()) return fail("empty file");
  DecodeResult r;
  r.unsupported = unsupportedKind(bytes, ext);
  // An unsupported kind returns with neither picture nor error, so the caller can report which
  // kind it was.
  if (!r.unsupported.empty()) return r;
  // JPEG 2000 is recognised by content, whatever the file is called.
  if (bytes.starts_with(std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12)))
    return decodeJpeg2000(bytes, OPJ_CODEC_JP2);
  if (bytes.starts_with("\xFF\x4F\xFF\x51")) return decodeJpeg2000(bytes, OPJ_CODEC_J2K);
  if (bytes.starts_with("8BPS")) {
    DecodeResult r;
    r.picture = decodePsd(bytes, r.error);
    return r;
  }
  return decodeSdl(bytes, ext);
}

DecodeResult decodePicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("file not found");
  // The whole file is read into memory, since every decoder here works from bytes.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodePictureBytes(bytes, file.extension().string());
}

}  // namespace plat
