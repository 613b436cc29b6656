#include "input/mouse.h"

#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

// The game pixel that window pixel (x, y) shows: the inverse of the window layout's mapping,
// halves to the even neighbour. Multiplied before dividing, so that a window pixel exactly
// between two game pixels is seen as such. False while there is no layout.
bool windowtogame(int32_t x, int32_t y, point& game) {
  const Engine& s = state();
  const rectangle& v = s.viewrect;
  if (s.gamewidth <= 0 || s.gameheight <= 0 || v.Right <= v.Left || v.Bottom <= v.Top) return false;
  game.X = int32_t(roundratio((int64_t(x) - v.Left) * s.gamewidth, v.Right - v.Left));
  game.Y = int32_t(roundratio((int64_t(y) - v.Top) * s.gameheight, v.Bottom - v.Top));
  return true;
}

}  // namespace

// Hover, clicks, verbs and the wheel come with the mouse handling; until then a move only
// tells the game where the mouse stands, and a press ends as the handling will, with a move to
// where it was pressed.
void mousedown(const std::string& button, uint32_t shift, int32_t x, int32_t y) {
  if (state().fadestate != "voll") return;
  mousemove(shift, x, y);
}

void mouseup(const std::string& button, uint32_t shift, int32_t x, int32_t y) {}

void mousemove(uint32_t shift, int32_t x, int32_t y) {
  Engine& s = state();
  if (s.gamestate != "ingame") return;
  point game;
  if (windowtogame(x, y, game)) s.mousepos = game;
}

void wheeldown() {}
void wheelup() {}

}  // namespace eng
