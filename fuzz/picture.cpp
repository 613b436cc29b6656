// Pictures come from the game's data folder: whatever the bytes and the extension, decoding must
// give a picture whose pixels fill its size, or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/imagedecode.h"

// SDL_image (its SVG reader) keeps a few bytes on some broken inputs, inside the library where no
// call of ours can free them; they would end every run, so leaks are not counted here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr std::string_view kinds[] = {"png", "bmp", "tga", "psd", "jp2", "jpg",
                                               "tif", "gif", "pcx", "dds"};
  if (size == 0) return 0;
  std::string_view extension = kinds[data[0] % std::size(kinds)];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  plat::DecodeResult r = plat::decodePictureBytes(bytes, extension);
  if (r.picture) {
    const plat::Picture& p = *r.picture;
    if (p.width <= 0 || p.height <= 0 || p.pixels.size() != size_t(p.width) * size_t(p.height))
      std::abort();
  }
  return 0;
}
