#include "render/dialoguerows.h"

#include <algorithm>
#include <string>

#include "platform/registry.h"
#include "render/drawobjects.h"
#include "render/scenecanvas.h"
#include "render/text.h"
#include "state/fontnumber.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/utf8.h"

namespace eng {

namespace {

constexpr int32_t kRowTexts = 9;
constexpr std::size_t kRowTextLength = 999;

// What every row of the dialogue shares: where the block stands and how it is coloured.
struct Rowlook {
  plat::Canvas* canvas = nullptr;
  float x0 = 0;
  float width = 0;
  bool filled = false;  // the highlight style has a fill of its own
  plat::BlendMode blend = plat::BlendMode::normal;
  uint32_t alphapart = 0;
  uint32_t framecolour = 0;
  bool background = false;  // a background picture is asked for in place of the fills
};

// Styles 1 and 2 lay their fills over the picture, style 3 adds them; 4 and above have no fill,
// and neither have the values below 1, which name no blend at all.
Rowlook rowlook() {
  const Engine& st = state();
  const Rtextmode& t = st.textmode;
  Rowlook look;
  look.canvas = plat::services().canvas;
  look.x0 = float(t.x);
  look.width = float(t.width > 0 ? t.width : st.gamewidth);
  const int32_t style = st.rowhighlightstyle;
  look.filled = style >= 1 && style <= 3;
  look.blend = style == 3 ? plat::BlendMode::add : plat::BlendMode::normal;
  look.alphapart =
      style == 2 ? uint32_t(st.textscenealpha >> 1) << 24 : uint32_t(st.textscenecolor);
  look.framecolour = uint32_t(st.textscenecolor) + uint32_t(st.rowframecolor);
  look.background = t.use_bgimage;
  return look;
}

uint32_t picturecolour() { return uint32_t(state().textscenecolor) + 0xFFFFFFu; }

void fill(const Rowlook& look, const plat::RectF& r, bool hovered) {
  if (!look.canvas || !look.filled) return;
  const Engine& st = state();
  const uint32_t c = uint32_t(hovered ? st.rowhovercolor : st.rowfillcolor);
  look.canvas->fillRect(r, plat::sameColour(look.alphapart + c), look.blend);
}

void outline(const Rowlook& look, const plat::RectF& r) {
  if (look.canvas)
    look.canvas->frameRect(r, plat::sameColour(look.framecolour), plat::BlendMode::normal);
}

// The two outlines around a whole block, the inner one a pixel in.
void doubleoutline(const Rowlook& look, const plat::RectF& r) {
  outline(look, r);
  outline(look, {r.x + 1, r.y + 1, r.w - 2, r.h - 2});
}

// The background picture "tex_" + bgimage, loaded when first asked for, stretched over the block.
void background(const Rowlook& look, float top, float bottom) {
  int32_t slot = imageindex("tex", state().textmode.bgimage, true);
  if (slot != -1)
    drawslot(look.canvas, slot, {look.x0, top, look.width, bottom - top}, picturecolour());
}

// Rows beyond the nine the dialogue can list are not there.
int32_t shownrowcount() { return std::clamp(state().textmode.rowcount, 0, kRowTexts); }

// The row text proper: the first character is the row's number.
std::string rowtext(int32_t row) { return charsat(state().rowtexts.get(row), 2, kRowTextLength); }

// A font number outside the table is font 1, as everywhere text is drawn.
int32_t lineheight(int32_t font) {
  const Engine& st = state();
  return st.fonts.get(usedfont(font)).patheight;
}

void drawtextrows(const Rowlook& look) {
  const Engine& st = state();
  const Rtextmode& t = st.textmode;
  const int32_t rows = shownrowcount();
  const int32_t lh = lineheight(st.defaultfont);
  const int32_t bottom = t.y > 0 ? t.y + rows * lh : st.gameheight;
  if (look.background) background(look, float(bottom - rows * lh), float(bottom));
  const uint32_t hovertext =
      look.background ? brightened(uint32_t(st.rowtextcolor)) : uint32_t(st.rowtextcolor);
  int32_t k = 0;
  for (int32_t row = rows; row >= 1; --row) {
    if (st.rowtexts.get(row).empty()) continue;
    ++k;
    const float top = float(bottom - k * lh);
    const plat::RectF band{look.x0, top, look.width, float(lh)};
    const bool hovered = row == t.mouseover;
    if (!look.background) {
      fill(look, band, hovered);
      if (st.rowbackstyle == 1) outline(look, band);
      if (st.rowbackstyle == 2 && look.canvas)
        look.canvas->line({look.x0, top}, {look.x0 + look.width, top}, look.framecolour,
                          look.framecolour, plat::BlendMode::normal, false);
    }
    drawtext(rowtext(row), hovered ? hovertext : uint32_t(st.rowtextcolor), st.defaultfont,
             look.x0 + 5, top, st.textscenealpha, 0);
  }
  if (!look.background && st.rowbackstyle == 3)
    doubleoutline(look, {look.x0, float(bottom - k * lh), look.width, float(k * lh)});
}

// The first item of that name that has a picture for its current frame; -1 when none has.
int32_t itempicture(const std::string& name) {
  const Engine& st = state();
  for (int32_t i = 1; i <= st.items.hi(); ++i) {
    if (st.items.get(i).name != name) continue;
    if (int32_t slot = itemimage(i); slot != -1) return slot;
  }
  return -1;
}

void drawitemrows(const Rowlook& look) {
  const Engine& st = state();
  const Rtextmode& t = st.textmode;
  const int32_t size = t.itemsize;
  const int32_t pad = st.gamewidth == 320 ? 5 : 10;
  const int32_t height = 2 * pad + size;
  const int32_t bottom = t.y > 0 ? t.y + height : st.gameheight;
  const plat::RectF block{look.x0, float(bottom - height), look.width, float(height)};
  if (look.background) {
    background(look, block.y, float(bottom));
  } else {
    fill(look, block, false);
    if (st.rowbackstyle >= 1 && st.rowbackstyle <= 3) doubleoutline(look, block);
  }
  int32_t k = 0;
  for (int32_t row = 1; row <= shownrowcount(); ++row) {
    if (st.rowtexts.get(row).empty()) continue;
    ++k;
    const plat::RectF cell{look.x0 + float(pad + (k - 1) * (size + pad)),
                           float(bottom - (size + pad)), float(size), float(size)};
    fill(look, cell, t.mouseover == k);
    if (!look.background && (st.rowbackstyle == 1 || st.rowbackstyle == 2)) outline(look, cell);
    int32_t slot = itempicture(rowtext(row));
    if (slot != -1) drawslot(look.canvas, slot, cell, picturecolour());
  }
}

}  // namespace

uint32_t brightened(uint32_t colour) {
  uint32_t out = colour & 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    const uint32_t channel = std::min<uint32_t>(((colour >> shift) & 0xFF) + 0x20, 0xFF);
    out |= channel << shift;
  }
  return out;
}

void drawdialoguerows() {
  const Engine& st = state();
  const Rtextmode& t = st.textmode;
  const bool shown = t.phase == 2 || (t.phase == 3 && st.textscenefadepos > 0);
  if (!t.intextscene || !shown || st.menuroomopen) return;
  const Rowlook look = rowlook();
  if (st.textsceneitems)
    drawitemrows(look);
  else
    drawtextrows(look);
}

}  // namespace eng
