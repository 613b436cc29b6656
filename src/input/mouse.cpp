#include "input/mouse.h"

#include <optional>

#include "input/clicks.h"
#include "input/hover.h"
#include "input/menu.h"
#include "input/verbslots.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/statenames.h"
#include "state/viewmapping.h"

namespace eng {

namespace {

// How long a turn of the wheel stays readable by the scripts, in ticks.
constexpr int32_t kWheelticks = 10;

// The game pixel that window pixel (x, y) shows: the inverse of the window
// layout's mapping, halves to the even neighbour. Multiplied before dividing,
// so that a window pixel exactly between two game pixels is seen as such. None
// while there is no layout (no game size or an empty viewrect), where the
// division would have nothing to divide by.
std::optional<point> windowtogame(int32_t x, int32_t y) {
  const Engine& s = state();
  const rectangle& v = s.viewrect;
  if (s.gamewidth <= 0 || s.gameheight <= 0 || v.Right <= v.Left || v.Bottom <= v.Top)
    return std::nullopt;
  return point{int32_t(roundratio((int64_t(x) - v.Left) * s.gamewidth, int64_t(v.Right) - v.Left)),
               int32_t(roundratio((int64_t(y) - v.Top) * s.gameheight, int64_t(v.Bottom) - v.Top))};
}

// The wheel steps through the verbs where the game lets it and no cutscene
// runs.
bool wheelverbs() {
  const Engine& s = state();
  const Rmouse& m = s.mouserec;
  return m.usewheel && m.rightclick == 1 && !s.cutmode.incutscene && !m.intelligent;
}

}  // namespace

void mousedown(const std::string& button, uint32_t shift, int32_t x, int32_t y) {
  Engine& s = state();
  // An accepted close empties the room, so nothing after it acts on the game.
  if (s.fadestate != kFadeFull || s.runtime.closeaccepted) return;
  // The menu takes its own presses; an answer of its yes/no box goes on as an ordinary click.
  if (s.menuopen && !menuclick(button)) return;
  if (s.inputblocked || s.entertext.active) return;
  clickdown(button);
  mousemove(shift, x, y);
}

void mouseup(const std::string& button, uint32_t shift, int32_t x, int32_t y) {
  if (!ingame()) return;
  clickup();
}

void mousemove(uint32_t shift, int32_t x, int32_t y) {
  Engine& s = state();
  // Kept for the hover pass a cutscene's end asks for: mapping `mousepos` back
  // to the window would land a pixel off at a scale that is not a whole number.
  s.runtime.mousewindowpos = {x, y};
  s.runtime.mousewindowknown = true;
  if (!ingame() || s.runtime.closeaccepted) return;
  std::optional<point> game = windowtogame(x, y);
  if (!game) return;
  s.mousepos = *game;
  hovertest(*game);
}

void mousemoveagain(uint32_t shift) {
  const Rruntime& run = state().runtime;
  if (run.mousewindowknown) return mousemove(shift, run.mousewindowpos.X, run.mousewindowpos.Y);
  if (std::optional<point> at = gametowindow(state().mousepos)) mousemove(shift, at->X, at->Y);
}

void wheeldown() {
  Engine& s = state();
  if (!ingame()) return;
  s.mouserec.wheelisdown = kWheelticks;
  if (wheelverbs()) chooseslot(nextslot(s.mouserec.currentbefehl));
}

void wheelup() {
  Engine& s = state();
  if (!ingame()) return;
  s.mouserec.wheelisup = kWheelticks;
  if (wheelverbs()) chooseslot(previousslot(s.mouserec.currentbefehl));
}

}  // namespace eng
