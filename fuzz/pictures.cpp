// Pictures come from the game's archives: any bytes must give a picture whose pixels fill its
// sides, or a reason, never a crash or undefined behaviour. The seeds are the Photoshop files and
// icons of the picture tests; the extension is taken from the first byte so that the kinds told
// by their name (cursors, TGA) are reached too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/imagedecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr std::array<std::string_view, 4> extensions = {"psd", "ico", "cur", "tga"};
  if (size == 0) return 0;
  const std::string_view extension = extensions[data[0] % extensions.size()];
  const plat::DecodeResult r = plat::decodePictureBytes(
      std::string_view(reinterpret_cast<const char*>(data), size), extension);
  if (r.picture && r.picture->pixels.size() != size_t(r.picture->width) * r.picture->height)
    std::abort();
  return 0;
}
