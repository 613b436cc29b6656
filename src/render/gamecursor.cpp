#include "render/gamecursor.h"

#include <cstdint>
#include <optional>

#include "platform/registry.h"
#include "platform/window.h"
#include "render/drawobjects.h"
#include "render/scenecanvas.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/statenames.h"

namespace eng {

namespace {

constexpr int32_t kCursorSize = 32;
constexpr int32_t kFramesPerCursor = 25;
constexpr int32_t kBusyCursor = 10;

// The cursor in use: the verb's while the room is fully shown, the busy cursor while it fades,
// the first one during a dialogue.
int32_t cursorinuse() {
  const Engine& st = state();
  if (st.textmode.intextscene) return 1;
  return st.fadestate == kFadeFull ? st.mouserec.currentbefehl : kBusyCursor;
}

// The image slot of cursor f's current frame, -1 when there is none to draw.
int32_t cursorframe(int32_t f) {
  const Rmouse& m = state().mouserec;
  if (!m.ani_pos.has(f)) return -1;
  const int32_t pos = m.ani_pos.get(f);
  if (pos < 1 || pos > kFramesPerCursor) return -1;
  return imageindex("mou", m.frame.get((f - 1) * kFramesPerCursor + pos), false);
}

bool picturesliding() { return !(state().slideoffset == point{}); }

// Where the system cursor stands, in window pixels: where the last mouse move reported it. Before
// the mouse has moved over the window it is nowhere the game knows of, and a place made up for it
// would throw the player's pointer somewhere else later.
std::optional<point> systemcursor() {
  const Rruntime& run = state().runtime;
  if (!run.mousewindowknown) return std::nullopt;
  return run.mousewindowpos;
}

}  // namespace

void drawgamecursor() {
  const Engine& st = state();
  const bool mouseshown = st.mousevisible || st.menuopen || st.menuconfirm;
  if (st.cutmode.incutscene || st.entertext.active || !mouseshown || picturesliding()) return;
  plat::Canvas* canvas = plat::services().canvas;
  const int32_t f = cursorinuse();
  const point click = st.mouserec.clickpoint.has(f) ? st.mouserec.clickpoint.get(f) : point{};
  const float x = float(st.mousepos.X - click.X), y = float(st.mousepos.Y - click.Y);
  const int32_t frame = cursorframe(f);
  if (frame != -1) drawslot(canvas, frame, {x, y, kCursorSize, kCursorSize}, kOpaqueWhite);
  if (!st.items.has(st.cursoritem) || !st.itemoncursor || st.menuopen) return;
  const int32_t item = itemimage(st.cursoritem);
  const float size = st.gamewidth == 320 ? 25 : 50;
  if (item != -1) drawslot(canvas, item, {x + 16, y + 16, size, size}, kOpaqueWhite);
}

void keepsystemcursor() {
  Engine& st = state();
  const bool menu = st.menuopen || st.menuconfirm;
  const bool taken = st.cutmode.incutscene || st.entertext.active ||
                     (!st.mousevisible && st.inputblocked && !menu) || picturesliding();
  if (!st.cursorsaved && taken) {
    if (std::optional<point> at = systemcursor()) {
      st.savedcursorpos = *at;
      st.cursorsaved = true;
    }
  }
  const bool given = !st.cutmode.incutscene && !st.entertext.active &&
                     (st.mousevisible || !st.inputblocked || menu) && !picturesliding();
  if (st.cursorsaved && given) {
    if (plat::Window* window = plat::services().window)
      window->warpMouse(st.savedcursorpos.X, st.savedcursorpos.Y);
    st.cursorsaved = false;
  }
}

}  // namespace eng
