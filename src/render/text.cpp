#include "render/text.h"

namespace eng {

int32_t textwidth(const std::string& text, int32_t font) { return 0; }

void drawtext(const std::string& text, uint32_t colour, int32_t font, float x, float y,
              uint8_t alpha, int32_t align) {}

void drawwrappedtext(const std::string& text, int32_t x, int32_t y, uint32_t colour, int32_t font,
                     int32_t fadetick) {}

}  // namespace eng
