#include "render/fxshapepasses.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/registry.h"
#include "render/drawcharacters.h"
#include "render/drawhelpers.h"
#include "render/rendertargets.h"
#include "render/roomlayers.h"
#include "render/scenecanvas.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

constexpr int32_t kInstances = 127;  // the room's instances that fx shapes see
constexpr int32_t kAllShapes = 4;    // `fxshapeslot` for a mask of every shape

// A row beyond this is as good as any above 48: it is not drawn.
constexpr long double kBeyond = kDepthLayers + 1;

int32_t atleastone(long double row) {
  if (!(row >= 1)) return 1;  // NaN too
  return row > kBeyond ? int32_t(kBeyond) : int32_t(row);
}

bool inroom(const Rroomchar& rc, const Rroom& room) {
  return !rc.instance.empty() && rc.iswhere == room.name;
}

struct reflected {
  int32_t index;
  int32_t row;
  long double v;
};

// The room's instances with their rows, in index order; rows beyond 48 left out.
template <typename RowOf>
int32_t roominstances(std::array<reflected, kInstances>& out, RowOf rowof) {
  const Engine& st = state();
  const Rroom& room = shownroom();
  int32_t n = 0;
  for (int32_t i = 1; i <= kInstances; ++i) {
    const Rroomchar& rc = st.roomchars.get(i);
    if (!inroom(rc, room)) continue;
    const long double v = depthrow(rc);
    const int32_t row = rowof(v);
    if (row <= kDepthLayers) out[size_t(n++)] = {i, row, v};
  }
  return n;
}

Rroomchar& drawn(int32_t index) {
  Engine& st = state();
  st.drawchar = &st.roomchars[index];
  return *st.drawchar;
}

}  // namespace

int32_t floorrow(long double v) {
  const long double whole = std::trunc(v);
  return atleastone(v - whole == 0.5L ? whole : roundreal(v));
}

int32_t mirrorrow(long double v) { return atleastone(roundreal(v)); }

// Floor reflections row by row from the back; within a row by the unrounded depth, the one
// higher on the screen first (equal depths keep index order).
void fxcharsdepth0() {
  std::array<reflected, kInstances> chars{};
  const int32_t n = roominstances(chars, floorrow);
  std::stable_sort(chars.begin(), chars.begin() + n, [](const reflected& a, const reflected& b) {
    return a.row != b.row ? a.row < b.row : a.v < b.v;
  });
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = chars[size_t(k)].index;
    drawcharacterfx(i, drawnmirrored(drawn(i)));
  }
}

// The wall mirror shows the rows from its middle line forward, the deepest row first (it is the
// farthest away in the mirror); within a row in index order.
void fxcharsdepth1() {
  const Engine& st = state();
  const Rfxshape& shape = shownroom().fxshape.get(st.fxshapeslot);
  std::array<reflected, kInstances> chars{};
  const int32_t n = roominstances(chars, mirrorrow);
  std::stable_sort(chars.begin(), chars.begin() + n,
                   [](const reflected& a, const reflected& b) { return a.row > b.row; });
  for (int32_t k = 0; k < n; ++k) {
    const reflected& r = chars[size_t(k)];
    if (r.row < shape.middle) continue;
    drawn(r.index);
    drawcharactermirror(r.index, shape.mirrorview.X, shape.mirrorview.Y, shape.middle,
                        shape.useroompos);
  }
}

// Opaque over the game area except inside the shapes asked for, which become transparent.
void fxshapemask() {
  const Engine& st = state();
  plat::Canvas* c = plat::services().canvas;
  fillarea(c, gamearea(), kOpaqueBlack);
  const Rroom& room = shownroom();
  for (int32_t i = 1; i <= 3; ++i) {
    const Rfxshape& shape = room.fxshape.get(i);
    if (i != st.fxshapeslot && st.fxshapeslot != kAllShapes) continue;
    if (!shape.active || shape.style != st.fxshapestyle || !c) continue;
    plat::Quad q;
    for (int32_t k = 0; k < 4; ++k) {
      const point& p = shape.ecken.get(k + 1);
      q[size_t(k)] = {float(p.X - room.position.X), float(p.Y - room.position.Y)};
    }
    c->fillQuad(q, plat::sameColour(kOpaqueWhite), plat::BlendMode::eraser);
  }
}

// Through the mask: everything of the shape's target outside its quad is erased.
void fxmaskapply() {
  drawtarget(plat::services().canvas, buildslot(needtargets(targetrun::fxmask)), gamearea(),
             gamearea(), kOpaqueWhite, plat::BlendMode::eraser);
}

}  // namespace eng
