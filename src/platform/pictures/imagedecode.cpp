/*
 * Turns a picture file into pixels, or into the name of a kind not decoded, or into an error.
 * decodePicture reads the whole file into memory and hands it to decodePictureBytes. That function
 * tries signatures with their own decoders, then the icon test, then the list of known unsupported
 * kinds. Anything left goes to SDL2_image, which also gets the cleaned extension for TGA.
 */
#include "platform/imagedecode.h"

#include <array>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/pictures/imagecodecs.h"

namespace plat {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char keeps std::tolower defined for bytes above 0x7F.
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
  for (const Sig& s : sigs)
    if (bytes.starts_with(s.magic)) return s.kind;
  // Extensions are matched only after no signature fits, and they arrive lower-case and without
  // the dot.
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
  return w > 0 && h > 0 && w <= maxpictureside && h <= maxpictureside && w * h <= maxpicturearea;
}

namespace {

// The kinds with a decoder of their own, by the first bytes of the file.
struct Signed {
  std::string_view magic;
  std::optional<Picture> (*decode)(std::string_view, std::string&);
};

std::optional<Picture> decodeJ2k(std::string_view b, std::string& e) {
  return decodeJpeg2000(b, true, e);
}
std::optional<Picture> decodeJp2(std::string_view b, std::string& e) {
  return decodeJpeg2000(b, false, e);
}

// The first matching signature wins. The TIFF and JP2 magics hold NUL bytes, so they are given
// with explicit lengths; a bare literal would stop at the first NUL.
constexpr std::array<Signed, 7> signedkinds = {{
    {"\x89PNG\r\n\x1A\n", decodePng},
    {"\xFF\xD8\xFF", decodeJpeg},
    {std::string_view("II*\0", 4), decodeTiff},
    {std::string_view("MM\0*", 4), decodeTiff},
    {std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12), decodeJp2},
    {"\xFF\x4F\xFF\x51", decodeJ2k},
    {"8BPS", decodePsd},
}};

}  // namespace

DecodeResult decodePictureBytes(std::string_view bytes, std::string_view extension) {
  std::string ext = lower(extension);
  // ".PNG" becomes "png", the form unsupportedKind, looksLikeIcon and decodeSdlImage compare
  // against.
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  // Empty input fails here with an error, before any signature test.
  if (bytes.empty()) return fail("empty file");
  DecodeResult r;
  // A file goes by its content whatever it is called: a PNG named ".bmp" is still a PNG.
  for (const Signed& k : signedkinds)
    if (bytes.starts_with(k.magic)) {
      r.picture = k.decode(bytes, r.error);
      return r;
    }
  // Icons come after the signed kinds, so a file opening with a PNG or JPEG signature is never
  // taken for one.
  if (looksLikeIcon(bytes, ext)) {
    r.picture = decodeIco(bytes, r.error);
    return r;
  }
  r.unsupported = unsupportedKind(bytes, ext);
  // Returned with neither picture nor error, so load logs it as a kind rather than a broken file.
  if (!r.unsupported.empty()) return r;
  r.picture = decodeSdlImage(bytes, ext, r.error);
  return r;
}

DecodeResult decodePicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("file not found");
  // Reads the whole file into one string; an unreadable tail just leaves it shorter.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodePictureBytes(bytes, file.extension().string());
}

}  // namespace plat
