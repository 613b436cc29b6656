// Photoshop files, icons and cursors come from the game's archives, read by the engine's own
// decoders (a PNG inside an icon by libpng): any bytes must give a picture whose pixels fill its
// sides, or a reason, never a crash or undefined behaviour. The seeds are the Photoshop files and
// icons of the picture tests. Other bytes are left out: they go to SDL2_image, whose own faults
// are not the engine's to find here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/imagedecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace std::string_view_literals;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const char* extension = bytes.starts_with("8BPS")         ? "psd"
                          : bytes.starts_with("\0\0\1\0"sv) ? "ico"
                          : bytes.starts_with("\0\0\2\0"sv) ? "cur"
                                                            : nullptr;
  if (!extension) return 0;
  const plat::DecodeResult r = plat::decodePictureBytes(bytes, extension);
  if (r.picture && r.picture->pixels.size() != size_t(r.picture->width) * r.picture->height)
    std::abort();
  return 0;
}
