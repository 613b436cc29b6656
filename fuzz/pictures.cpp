// Photoshop files, icons and cursors come from the game's archives, read by the engine's own
// decoders (a PNG inside an icon by libpng): any bytes must give a picture whose pixels fill its
// sides, or a reason, never a crash or undefined behaviour. The seeds are the Photoshop files and
// icons of the picture tests. Other bytes are left out: they go to SDL2_image, whose own faults
// are not the engine's to find here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/imagedecode.h"

namespace {

void decode(std::string_view bytes, const char* extension) {
  const plat::DecodeResult r = plat::decodePictureBytes(bytes, extension);
  if (r.picture && r.picture->pixels.size() != size_t(r.picture->width) * r.picture->height)
    std::abort();
}

uint32_t le(std::string_view b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = n; i-- > 0;) v = v << 8 | uint8_t(b[at + i]);
  return v;
}

// The icon decoder reads each picture as a view into the file, so AddressSanitizer sees a read
// past a picture's end only where that picture ends the file. Each picture of the directory (the
// first few) is therefore also decoded alone: a file of one picture, in a buffer that ends where
// the picture does.
void decodeEachPictureAlone(std::string_view bytes, const char* extension) {
  constexpr size_t kHeader = 6, kEntry = 16, kMostPictures = 4;
  if (bytes.size() < kHeader) return;
  const size_t count = le(bytes, 4, 2);
  for (size_t i = 0; i < count && i < kMostPictures; ++i) {
    const size_t at = kHeader + i * kEntry;
    if (bytes.size() < at + kEntry) return;
    const size_t size = le(bytes, at + 8, 4), offset = le(bytes, at + 12, 4);
    if (offset > bytes.size() || bytes.size() - offset < size) continue;
    const size_t total = kHeader + kEntry + size;
    const std::unique_ptr<char[]> file(new char[total]);
    std::memcpy(file.get(), bytes.data(), 4);  // reserved and type
    file[4] = 1, file[5] = 0;
    std::memcpy(file.get() + kHeader, bytes.data() + at, 12);
    const uint32_t start = kHeader + kEntry;
    for (size_t k = 0; k < 4; ++k) file[kHeader + 12 + k] = char(start >> (8 * k) & 255);
    std::memcpy(file.get() + start, bytes.data() + offset, size);
    decode(std::string_view(file.get(), total), extension);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace std::string_view_literals;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const char* extension = bytes.starts_with("8BPS")         ? "psd"
                          : bytes.starts_with("\0\0\1\0"sv) ? "ico"
                          : bytes.starts_with("\0\0\2\0"sv) ? "cur"
                                                            : nullptr;
  if (!extension) return 0;
  decode(bytes, extension);
  if (extension[0] != 'p') decodeEachPictureAlone(bytes, extension);
  return 0;
}
