#include "render/text.h"

#include <algorithm>
#include <vector>

#include "platform/bmfont.h"
#include "platform/canvas.h"
#include "platform/registry.h"
#include "render/imagelookup.h"
#include "state/fontnumber.h"
#include "state/charset.h"
#include "state/fields.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/utf8.h"

namespace eng {

namespace {

constexpr int32_t kMaxLines = 20;
constexpr int32_t kFirstGlyph = 32;

// Every routine takes the font number from scripts and text records; one outside the table
// would index past it, so it is font 1 everywhere.

const plat::BmFont* systemfont() {
  const Engine& st = state();
  const auto& list = st.runtime.fontlist;
  if (st.systemfontindex < 0 || st.systemfontindex >= int32_t(list.size())) return nullptr;
  return &list[size_t(st.systemfontindex)];
}

// Calls f with the glyph code of each UTF-16 unit of the text in the font's character set, the
// way the fonts were made: a character beyond U+FFFF is its two surrogates.
template <typename F>
void forglyphs(const std::string& text, const Rfont& font, F f) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = utf8next(text, pos);
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      f(charcode(font.charsetname, char16_t(0xD800 + (cp >> 10))));
      f(charcode(font.charsetname, char16_t(0xDC00 + (cp & 0x3FF))));
    } else {
      f(charcode(font.charsetname, char16_t(cp)));
    }
  }
}

// Where a glyph lies: the page image and the source rectangle. False when the font has no
// cell or no loaded page for it, so a broken font file draws nothing rather than reading past
// its pages. A glyph starts one pixel into its cell, so one as wide as its cell in the page's
// last column reaches a pixel past the page: it is cut at the page's edge.
bool glyphsource(const Rfont& font, int32_t g, const plat::ImageList& images, int& image,
                 plat::RectF& src) {
  if (g < kFirstGlyph || font.rowcount <= 0 || font.colcount <= 0) return false;
  const int64_t cells = int64_t(font.rowcount) * font.colcount;
  const int64_t page = (g - kFirstGlyph) / cells + 1;
  if (page > font.bmpcount || !font.images.has(page)) return false;
  image = font.images[page];
  if (!images.valid(image)) return false;
  const int64_t k = (g - kFirstGlyph) % cells;
  const int64_t column = k % font.rowcount, row = k / font.rowcount;
  // Glyphs start one pixel into their cell.
  const int64_t left = column * font.patwidth + 1, top = row * font.patheight;
  const int64_t w = std::min<int64_t>(font.charwidths[g], images.width(image) - left);
  const int64_t h = std::min<int64_t>(font.patheight, images.height(image) - top);
  if (w <= 0 || h <= 0) return false;
  src = {float(left), float(top), float(w), float(h)};
  return true;
}

void drawglyphs(plat::Canvas& canvas, const std::string& text, const Rfont& font, float x, float y,
                plat::Argb colour) {
  const plat::Colours4 colours = plat::sameColour(colour);
  forglyphs(text, font, [&](int32_t g) {
    int image = -1;
    plat::RectF src;
    if (glyphsource(font, g, canvas.images(), image, src))
      canvas.texMap(plat::TexSource::image(image), src, plat::rectQuad({x, y, src.w, src.h}),
                    colours, plat::BlendMode::normal);
    x += float(font.charwidths[g]);
  });
}

// The fade of a speech: t runs from 0 up to the font's fade length and back. A t past the end
// (a text fading with another font's counter) stays opaque instead of wrapping round.
uint8_t fadealpha(const Rfont& font, int32_t t) {
  if (font.fading <= 0) return 255;
  return uint8_t(std::clamp<int64_t>(roundratio(int64_t(255) * t, font.fading), 0, 255));
}

// Breaks after a blank once the line passes a third of the game width, so a word is never
// split and a line keeps the word that made it too long. A speech with more lines than there
// is room for runs on in the last one.
std::vector<std::string> wraplines(const std::string& text, int32_t font) {
  std::vector<std::string> lines(1);
  const int32_t limit = state().gamewidth / 3;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t from = pos;
    const char32_t cp = utf8next(text, pos);
    lines.back().append(text, from, pos - from);
    if (cp == U' ' && int32_t(lines.size()) < kMaxLines && textwidth(lines.back(), font) > limit)
      lines.emplace_back();
  }
  return lines;
}

}  // namespace

int32_t textwidth(const std::string& text, int32_t font) {
  font = usedfont(font);
  if (font == kSystemFont) {
    const plat::BmFont* sys = systemfont();
    return sys ? round32(plat::bmTextWidth(*sys, text)) : 0;
  }
  const Rfont& f = state().fonts.get(font);
  int32_t w = 0;
  forglyphs(text, f, [&](int32_t g) { w += f.charwidths[g]; });
  return w;
}

void drawtext(const std::string& text, uint32_t colour, int32_t font, float x, float y,
              uint8_t alpha, int32_t align) {
  plat::Canvas* canvas = plat::services().canvas;
  if (!canvas) return;
  const plat::Argb c = alphabyte(alpha) + uint32_t(swaprb(int32_t(colour)));
  font = usedfont(font);
  if (font == kSystemFont) {
    // Alignment belongs to the game's bitmap fonts; the system font writes at (x, y).
    if (const plat::BmFont* sys = systemfont()) plat::bmTextOut(*canvas, *sys, text, x, y, c, c);
    return;
  }
  const int32_t w = textwidth(text, font);
  if (align == 2) x -= float(w);
  if (align == 1) x -= float(w / 2);
  drawglyphs(*canvas, text, state().fonts.get(font), x, y, c);
}

void drawsystemtext(const std::string& text, float x, float y, uint32_t argb) {
  plat::Canvas* canvas = plat::services().canvas;
  const plat::BmFont* sys = systemfont();
  if (canvas && sys) plat::bmTextOut(*canvas, *sys, text, x, y, argb, argb);
}

void drawwrappedtext(const std::string& text, int32_t x, int32_t y, uint32_t colour, int32_t font,
                     int32_t fadetick) {
  const Engine& st = state();
  font = usedfont(font);
  if (st.effects.flipon) y = st.gameheight - y;
  if (st.effects.mirroron) x = st.gamewidth - x;
  const Rfont& f = st.fonts.get(font);
  const uint8_t alpha = fadealpha(f, fadetick);
  const std::vector<std::string> lines = wraplines(text, font);
  const int32_t n = int32_t(lines.size());
  const int32_t lh = round32(f.patheight * 0.8L);
  if (y - n * lh < 0) y = n * lh;
  if (y > st.gameheight) y = st.gameheight;
  for (int32_t i = 1; i <= n; ++i) {
    const std::string& line = lines[size_t(i - 1)];
    const int32_t half = textwidth(line, font) / 2;
    int32_t cx = x;
    if (x - half < 0) cx = half;
    if (half + cx > st.gamewidth) cx = st.gamewidth - half;
    drawtext(line, colour, font, float(cx - half), float(y - lh * (n - i + 1)), alpha, 0);
  }
}

}  // namespace eng
