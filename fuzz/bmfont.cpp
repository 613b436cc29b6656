// The font description is read from the game's data folder: any bytes must give a font or
// a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bmfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto font = plat::parseBmFont(std::string_view(reinterpret_cast<const char*>(data), size),
                                "font.xml", error);
  if (font) {
    plat::bmTextWidth(*font, "abCPQRSTZ!\"\xC2\xA7$%&");
    plat::bmTextHeight(*font, "abCPQRSTZ!\"\xC2\xA7$%&");
  }
  return 0;
}
