/*
 * Answers what lies under a game pixel by testing open rectangles against engine state. Each
 * object test looks its room up by index, moves the point into that room's screen place and checks
 * the object's rectangle. Character frames are zoomed and mirrored as they are drawn. Inventory
 * grids walk the visible cells and keep the last hit. Dialogue rows come from text lines or from
 * item cells, as the engine's text-scene mode picks.
 */
#include "input/hittests.h"

#include "state/fontnumber.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "world/inventorygrid.h"

namespace eng {

namespace {

// A room of the game by index; null for one outside the table.
const Rroom* roomat(int32_t index) {
  const Engine& s = state();
  return s.rooms.has(index) ? &s.rooms.get(index) : nullptr;
}

bool onroomobject(int32_t room, const Rroomobj& o, double x, double y) {
  const Rroom* r = roomat(room);
  return r && objectholds(*r, o, x, y);
}

// Text row under (gx, gy), counted from the top, with rows stacked upward from the text block's
// bottom edge (or from the game's bottom edge when the block has no y).
int32_t textrow(int32_t gx, int32_t gy) {
  const Engine& s = state();
  const Rtextmode& t = s.textmode;
  // Rows are as high as they are drawn; a font of no height (none loaded) has no row under the
  // mouse.
  const int32_t L = s.fonts.get(usedfont(s.defaultfont)).patheight;
  if (L <= 0) return -1;
  const int32_t bottom = t.y > 0 ? t.y + t.rowcount * L : s.gameheight;
  // With 3 rows of height 10 ending at 100, gy 95 gives k 1, so row 3; gy 75 gives k 3, so row 1.
  const int32_t k = (bottom - gy) / L + 1;
  const int32_t w = t.width != 0 ? t.width : s.gamewidth;
  if (k < 1 || k > t.rowcount || gx < t.x || gx > t.x + w) return -1;
  return t.rowcount - k + 1;
}

// Item cells lie side by side in one band, c pixels wide and high, starting 10 pixels right of the
// text block.
int32_t itemrow(int32_t gx, int32_t gy) {
  const Engine& s = state();
  const Rtextmode& t = s.textmode;
  const int32_t c = s.gamewidth == 320 ? 30 : 60;
  // With game width 320, x 0 and gx 75, k is 65 / 30 + 1 = 3.
  const int32_t k = (gx - t.x - 10) / c + 1;
  const int32_t top = t.y != 0 ? t.y : s.gameheight - c;
  if (k < 1 || k > t.rowcount || gy < top || gy > top + c) return -1;
  return k;
}

}  // namespace

bool hoverable(const Rroomobj& o) {
  return !o.instance.empty() && o.zustand > 0 && !o.skript.empty();
}

bool objectholds(const Rroom& room, const Rroomobj& o, double x, double y) {
  const Robj& d = sourceobj(o);
  // Subtracting the room's position turns room coordinates into screen ones, so a scrolled room's
  // objects move with it.
  const double left = double(o.position.x) - room.position.X;
  const double top = double(o.position.y) - room.position.Y;
  return left < x && x < left + d.width && top < y && y < top + d.height;
}

bool mouseonobj(const Rroomobj& o, int32_t x, int32_t y) {
  return onroomobject(state().currentroom, o, x, y);
}

bool mouseonbed(const Rroomobj& o, int32_t x, int32_t y) {
  const Engine& s = state();
  // The taskbar's top edge on screen; the point is moved up by it so it is tested in taskbar-room
  // coordinates.
  const int32_t bar = s.gameheight - s.taskbarheight + s.taskbarslide;
  return onroomobject(s.taskbarroomindex, o, x, double(y) - bar);
}

bool mouseonsub(const Rroomobj& o, int32_t x, int32_t y) {
  return onroomobject(state().subroomindex, o, x, y);
}

bool mouseoncoin(const Rroomobj& o, int32_t x, int32_t y) {
  const Engine& s = state();
  return onroomobject(s.coinroomindex, o, double(x) - s.coinpos.X, double(y) - s.coinpos.Y);
}

bool mouseonany(const Rroomobj& o, int32_t x, int32_t y) {
  return onroomobject(state().anyroomindex, o, x, y);
}

int32_t chardepthrow(const Rroomchar& c) {
  const Engine& s = state();
  // Without a walk-map cell size every character stands in the first row.
  if (s.walkcell <= 0) return 1;
  // Foot y 130, walk pixel 10 and cell 20 give row 6; anything below 1 is raised to 1.
  const int32_t row = round32((long double)(c.position.y - c.walkpixel.y) / s.walkcell);
  return row < 1 ? 1 : row;
}

bool charholds(const Rroomchar& c, double x, double y) {
  const Rcharacter& ch = sourcechar(c);
  const int32_t a = c.aktion;
  if (a < 1 || a > 36) return false;
  const double z = c.zoom;
  const double footx = double(c.position.x) - c.walkpixel.x;
  const double footy = double(c.position.y) - c.walkpixel.y;
  const double midx = ch.middle.get(a).X * z, width = ch.width.get(a) * z;
  // Foot at 100, middle 10 and width 40 span 90 to 130; mirrored, the span is 70 to 110.
  double left = footx - midx, right = left + width;
  // Facing left without frames of its own, the character is drawn mirrored
  // about its foot.
  if (c.startdirection == dirleft && !ch.useleft) {
    right = footx + midx;
    left = right - width;
  }
  const double top = footy - ch.middle.get(a).Y * z;
  const double bottom = top + ch.height.get(a) * z;
  return left < x && x < right && top < y && y < bottom;
}

int32_t griditem(int32_t room, Gridplace place, int32_t x, int32_t y) {
  const Engine& s = state();
  const Rroom* r = roomat(room);
  if (!r || !r->has_itemmap) return 0;
  const ShownInventory inv = showninventory(s.playername);
  if (!inv.names) return 0;
  // Cell size is the room's item size divided by 0.02 and rounded, so 0.8 gives 40 pixels.
  const int32_t cw = round32(static_cast<long double>(r->itemwidth) / 0.02L);
  const int32_t chh = round32(static_cast<long double>(r->itemheight) / 0.02L);
  const int32_t gap = r->itemspacing;
  // Where cells overlap, the last in column order wins.
  int32_t found = 0;
  for (const GridCell& cell :
       visiblecells(int64_t(inv.names->size()), inv.scroll, r->itemmap.Right, r->itemmap.Bottom)) {
    // Cell i, j stands one cell plus the gap further along per step from the map's top-left
    // corner.
    int64_t X = r->itemmap.Left + (cell.i - 1) * (int64_t(gap) + cw);
    int64_t Y = r->itemmap.Top + (cell.j - 1) * (int64_t(gap) + chh);
    if (place == Gridplace::coin) {
      X += 30 + s.coinpos.X;
      Y += 5 + s.coinpos.Y;
    } else {
      X += 30 - r->position.X;
      Y += 5 - r->position.Y;
      // The taskbar grid also moves down to the bar's top edge, as the objects of mouseonbed do.
      if (place == Gridplace::taskbar) Y += s.gameheight - s.taskbarheight + s.taskbarslide;
    }
    if (!(X < x && x < X + cw && Y < y && y < Y + chh)) continue;
    // Cell n is 1-based in the shown list; a name that names no item leaves the earlier find in
    // place.
    if (int32_t item = itemnamed((*inv.names)[size_t(cell.n - 1)])) found = item;
  }
  return found;
}

int32_t dialoguerow(int32_t gx, int32_t gy) {
  return state().textsceneitems ? itemrow(gx, gy) : textrow(gx, gy);
}

}  // namespace eng
