/*
 * Draws the developer overlays from the engine state, each only while its flag is set: devmode,
 * debuginfo or the console's active. The debug page lists the chosen view's named variables a
 * screenful at a time and reports through debugmore whether the page filled. The console takes the
 * top third of the game height, with list lines above an input strip.
 */
#include "render/devoverlay.h"

#include <cstdint>
#include <string>

#include "platform/frametimer.h"
#include "platform/registry.h"
#include "render/scenecanvas.h"
#include "render/text.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr std::string_view kMark = "\xC2\xA6";  // "¦"
constexpr int32_t kConsoleRows = 15;

// The instance name of object slot n of room r; empty where there is none.
std::string objectname(int32_t r, int64_t n) {
  const Engine& st = state();
  if (!st.rooms.has(r) || n < 1 || n > 200) return {};
  return st.rooms.get(r).objekt.get(n).instance;
}

// The thing under the mouse by its hover name.
std::string hovered() {
  const Engine& st = state();
  const std::string& h = st.hovername;
  if (h == "walk") return "walkmap";
  int32_t n = 0;
  // Hover names are three letters and a number ("obj12" is slot 12 of the current room); a shorter
  // name, or a tail that is not a number, names nothing.
  if (h.size() < 4 || !trystrtoint(std::string_view(h).substr(3), n)) return {};
  const std::string_view kind = std::string_view(h).substr(0, 3);
  if (kind == "obj") return objectname(st.currentroom, n);
  if (kind == "sub") return objectname(st.subroomindex, n);
  if (kind == "bed") return objectname(st.taskbarroomindex, n);
  if (kind == "ite" && st.items.has(n)) return st.items.get(n).name;
  if (kind == "chr" && st.roomchars.has(n)) return st.roomchars.get(n).instance;
  return {};
}

int framerate() {
  const plat::FrameTimer* timer = plat::services().timer;
  // With no frame timer registered, the rate shows as 0.
  return timer ? timer->frameRate() : 0;
}

struct Listed {
  std::string name, value;
};

// Each variable debug view `view` lists, in table order, until `visit` says stop (false).
template <typename Visit>
void eachvariable(int32_t view, Visit visit) {
  const Engine& st = state();
  // View 2 lists the named bools 1..1000. Every other view lists the named ints 1..3000: view 3
  // only the string ones, by their text, and any other view only the numeric ones.
  if (view == 2) {
    for (int32_t i = 1; i <= 1000; ++i) {
      const RGamebool& b = st.gamebools.get(i);
      if (!b.name.empty() && !visit(Listed{b.name, b.checked ? "true" : "false"})) return;
    }
    return;
  }
  for (int32_t i = 1; i <= 3000; ++i) {
    const Rgameint& g = st.gameints.get(i);
    if (g.name.empty() || g.isstring != (view == 3)) continue;
    if (!visit(Listed{g.name, view == 3 ? g.text : inttostr(g.wert)})) return;
  }
}

const char* viewtitle(int32_t view) {
  switch (view) {
    case 1:
      return "Showing Numbers Page ";
    case 2:
      return "Showing Bools Page ";
    case 3:
      return "Showing Strings Page ";
    default:
      return "";
  }
}

void outline(plat::Canvas* c, float x1, float y1, float x2, float y2, const plat::Colours4& k) {
  if (c) c->frameQuad(plat::rectQuad({x1, y1, x2 - x1, y2 - y1}), k, plat::BlendMode::normal);
}

}  // namespace

void drawdeveloperline() {
  const Engine& st = state();
  if (!st.devmode) return;
  std::string s = hovered();
  if (st.gamespeed > 1.0) s += " >> " + floattostr(st.gamespeed).substr(0, 3) + "X";
  if (st.paused) s += " [PAUSE]";
  drawsystemtext(s + " " + inttostr(framerate()), 1, 1, kWhite);
}

void drawdebugpage() {
  Engine& st = state();
  if (!st.debuginfo) return;
  fillarea(plat::services().canvas, gamearea(), 0x88888888);
  drawsystemtext("Gameinfo : 1=Nums, 2=Bools, 3=Strings, N=NextPage", 1, 25, kWhite);
  drawsystemtext(viewtitle(st.debugview) + inttostr(st.debugpage), 1, 40, kWhite);
  // Rows that fit below the headings, 15 pixels apart from y 60: a height of 480 gives (480 - 65)
  // / 15 = 27.
  const int64_t n = (st.gameheight - 65) / 15;
  const int64_t skip = (int64_t(st.debugpage) - 1) * n;
  int64_t seen = 0, written = 0;
  // Cleared every frame before the early return, so a screen too low for one row never asks for a
  // next page.
  st.debugmore = false;
  if (n <= 0) return;
  eachvariable(st.debugview, [&](const Listed& v) {
    // seen counts the skipped entries too: page 2 with 27 rows skips 27, and a page below 1 skips
    // nothing.
    if (seen++ < skip) return true;
    drawsystemtext(v.name + " = " + v.value, 20, float(60 + 15 * written), kWhite);
    if (++written < n) return true;
    // A filled page sets debugmore and ends the walk.
    st.debugmore = true;
    return false;
  });
}

void drawconsole() {
  const Engine& st = state();
  const Rkonsole& k = st.konsole;
  if (!k.active) return;
  plat::Canvas* c = plat::services().canvas;
  const float gw = float(st.gamewidth);
  const int32_t h3 = st.gameheight / 3;
  const float h = float(h3);
  fillarea(c, {0, 0, gw, h}, 0xAA006478);
  outline(c, 0, 0, gw, h, {0xFF004456, 0xFF004456, 0xFF000000, 0xFF000000});
  const plat::Colours4 inner{0xAA000817, 0xAA000817, 0xFF000000, 0xFF000000};
  outline(c, 1, 1, gw - 1, h - 1, inner);
  outline(c, 2, h - 24, gw - 2, h, inner);
  const std::string version = "Tavrik Gameengine Version 2.9.9P (" + st.devicedescription + ")";
  drawsystemtext(version, gw - float(textwidth(version, 100)) - 5, h - 19, 0x88006478);
  const int64_t count = int64_t(k.liste.size()), p = k.scrollpos;
  // Up to 15 lines, starting at entry scrollpos + 1 counted from the list's end.
  const int64_t last = count < p + kConsoleRows ? count : p + kConsoleRows;
  for (int64_t i = p + 1; i <= last; ++i) {
    // A scroll position a save game or a script set beyond the list shows nothing there.
    if (i < 1 || i > count) continue;
    // Entry i is counted from the end: with scrollpos 0 the list's last line sits lowest, at h3 -
    // 41, and each earlier one 14 pixels higher.
    const std::string& line = k.liste[std::size_t(count - i)];
    const float y = float(h3 - 14 * (i - p) - 27);
    // Lines that start with the mark are drawn without it, in a colour of their own.
    if (line.starts_with(kMark))
      drawsystemtext(line.substr(kMark.size()), 4, y, 0xFFBBCCDD);
    else
      drawsystemtext(line, 4, y, 0xFFAAEEFF);
  }
  drawsystemtext(k.zeile, 4, h - 21, 0xFFAAEEFF);
  // The cursor bar after the input text shows only once tickcount is above 25.
  if (st.tickcount <= 25) return;
  const float w = float(textwidth(k.zeile, 100) + 6);
  outline(c, w, h - 9, w + 10, h - 7, {0xFF7799AA, 0xFF7799AA, 0xFFAAEEFF, 0xFFAAEEFF});
}

}  // namespace eng
