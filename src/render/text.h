// Text in the game's bitmap fonts: every glyph one textured quad from a page image, cut from a
// grid of equal cells, with its own advance width. Font 100 is the system font (font.xml and
// font.png beside the game). Colours come in the game files' blue-green-red order.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The width of a line: font 100 measures with the system font; any other font sums the advance
// widths of the glyph codes. A font number outside 1..100 is font 1.
int32_t textwidth(const std::string& text, int32_t font);

// One line at (x, y); align 0 left edge at x, 1 centred on x, 2 right edge at x (the system
// font ignores the alignment). A glyph whose cell or page the font lacks is skipped, its advance
// kept.
void drawtext(const std::string& text, uint32_t colour, int32_t font, float x, float y,
              uint8_t alpha, int32_t align);

// The system font straight onto the canvas in a colour as the canvas takes it (alpha, red,
// green, blue): the developer displays, which are no part of the game's look.
void drawsystemtext(const std::string& text, float x, float y, uint32_t argb);

// A speech text word-wrapped into centred lines (at most 20; the rest runs on in the last),
// the last one ending at y, kept on screen; fadetick counts the font's fade in and out and
// gives an alpha held within 0..255.
void drawwrappedtext(const std::string& text, int32_t x, int32_t y, uint32_t colour, int32_t font,
                     int32_t fadetick);

}  // namespace eng
