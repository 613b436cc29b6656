/*
 * Draws the built-in menu panel and its yes/no box on the scene canvas from the engine state, and
 * each returns at once when its flag is off. Both first lay a veil over the whole game area, then
 * fill and frame a box and write labels in the system font at the menu text alpha. The menu draws
 * nothing while the box asks, so at most one of the two shows in a frame. Colours are plain
 * unsigned sums of the menu alpha, shade and colour fields.
 */
#include "render/menuoverlay.h"

#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "render/scenecanvas.h"
#include "render/text.h"
#include "state/fontnumber.h"
#include "state/mainvars.h"

namespace eng {

namespace {

// The panel is 240 pixels wide and high, so its corner lies 120 pixels up and to the left of the
// centre.
constexpr int32_t kHalf = 120;  // the panel's top-left corner from the middle of the screen
constexpr uint32_t kLighter = 0x101010;

uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }
// Puts one byte in all three colour channels: grey(0x80) is 0x808080.
constexpr uint32_t grey(uint32_t v) { return v * 0x010101u; }

// The veil over the whole game behind the box and the menu.
void veil(plat::Canvas* c) {
  const Engine& st = state();
  // The grey darkens as the text alpha grows: menutextalpha 255 gives 255 - 127 = 128, which is
  // 0x808080 before the shade is added.
  fillarea(c, gamearea(), grey(255u - (st.menutextalpha >> 1)) + u(st.menushade));
}

void frame(plat::Canvas* c, const plat::RectF& r, uint32_t colour) {
  if (c) c->frameRect(r, plat::sameColour(colour), plat::BlendMode::normal);
}

void line(plat::Canvas* c, float x1, float y, float x2, uint32_t colour) {
  if (c) c->line({x1, y}, {x2, y}, colour, colour, plat::BlendMode::normal, false);
}

void menutext(const std::string& text, int32_t x, int32_t y, int32_t colour) {
  drawtext(text, u(colour), kSystemFont, float(x), float(y), state().menutextalpha, 0);
}

// A label in the hover colour while the mouse names it.
void hovertext(const std::string& text, int32_t x, int32_t y, const char* hovername) {
  const Engine& st = state();
  menutext(text, x, y, st.menuhover == hovername ? st.menuhovercolor : st.menutextcolor);
}

struct Button {
  int32_t x, y;  // box, from the panel's corner
  const char* label;
  int32_t labelx, labely;
  const char* hover;
};

// Offsets are from the panel corner, and every box is 50 x 20, so LOAD spans x 180 to 230 of the
// 240-wide panel.
constexpr Button kButtons[] = {
    {180, 20, "LOAD", 186, 23, "load"},
    {180, 50, "SAVE", 186, 53, "save"},
    {180, 100, "NEW", 190, 103, "new"},
    {180, 130, "QUIT", 190, 133, "quit"},
};

// A level outside 2 to 4 gives an empty name, which leaves just "Textspeed : ".
std::string speedname(int32_t level) {
  switch (level) {
    case 2:
      return "Fast";
    case 3:
      return "Normal";
    case 4:
      return "Slow";
    default:
      return "";
  }
}

// Ten rows, each one system-font line high with a 170-pixel rule under it. The row equal to
// saveslot gets a trailing "<" and the hover colour.
void slots(plat::Canvas* c, int32_t mx, int32_t my) {
  const Engine& st = state();
  const uint32_t rule = u(st.menualpha) + u(st.menuhovercolor);
  const int32_t h = st.systemfontheight;
  for (int32_t i = 1; i <= 10; ++i) {
    const bool chosen = i == st.saveslot;
    const std::string name = st.slotnames.get(i) + (chosen ? "<" : "");
    menutext(name, mx + 2, my + 3 + (i - 1) * h, chosen ? st.menuhovercolor : st.menutextcolor);
    line(c, float(mx), float(my + i * h), float(mx + 169), rule);
  }
}

void buttons(plat::Canvas* c, int32_t mx, int32_t my) {
  const Engine& st = state();
  for (const Button& b : kButtons) {
    const plat::RectF box{float(mx + b.x), float(my + b.y), 50, 20};
    fillarea(c, box, u(st.menushade) + (u(st.menucolor) + kLighter));
    frame(c, box, u(st.menualpha) + u(st.menuhovercolor));
    hovertext(b.label, mx + b.labelx, my + b.labely, b.hover);
  }
}

}  // namespace

void drawyesnobox() {
  const Engine& st = state();
  if (!st.menuconfirm) return;
  plat::Canvas* c = plat::services().canvas;
  const int32_t cx = st.gamewidth / 2, cy = st.gameheight / 2;
  veil(c);
  const plat::RectF box{float(cx - 51), float(cy - 16), 79, 42};
  fillarea(c, box, u(st.menushade) + u(st.menucolor));
  frame(c, box, u(st.menualpha) + u(st.menuhovercolor));
  menutext("Really?", cx - 31, cy - 12, st.menutextcolor);
  menutext("(y/n)", cx - 26, cy + 6, st.menutextcolor);
}

void drawbuiltinmenu() {
  const Engine& st = state();
  if (!st.menuopen || st.menuconfirm) return;
  plat::Canvas* c = plat::services().canvas;
  const int32_t mx = st.gamewidth / 2 - kHalf, my = st.gameheight / 2 - kHalf;
  const uint32_t hover = u(st.menualpha) + u(st.menuhovercolor);
  // The outer edge a shade darker than the hover colour, never below black.
  const uint32_t edge = u(st.menuhovercolor) < kLighter ? 0 : u(st.menuhovercolor) - kLighter;
  veil(c);
  // The outer panel starts 3 pixels left of mx and is 246 wide. The 170 x 178 frame encloses the
  // save-slot list.
  fillarea(c, {float(mx - 3), float(my), 246, 240}, u(st.menushade) + u(st.menucolor));
  frame(c, {float(mx - 3), float(my), 246, 240}, u(st.menualpha) + edge);
  frame(c, {float(mx), float(my + 3), 240, 234}, hover);
  frame(c, {float(mx), float(my + 3), 170, 178}, hover);
  slots(c, mx, my);
  buttons(c, mx, my);
  line(c, float(mx), float(my + 210), float(mx + 239), hover);
  hovertext("Textspeed : " + speedname(st.textspeedlevel), mx + 57, my + 188, "textspeed");
  if (st.showtextoption)
    hovertext(st.showtext ? "Text : ON" : "Text : OFF", mx + 89, my + 216, "textonoff");
}

}  // namespace eng
