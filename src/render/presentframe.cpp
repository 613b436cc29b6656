#include "render/presentframe.h"

#include <algorithm>
#include <array>
#include <vector>

#include "render/rendertargets.h"
#include "render/videopicture.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "platform/registry.h"
#include "state/statenames.h"

namespace eng {

namespace {

using corners = std::array<point, 4>;  // top left, top right, bottom right, bottom left

constexpr plat::Argb kWhite = 0xFFFFFFFF;
constexpr plat::Argb kBlack = 0xFF000000;
constexpr plat::Argb kDark = 0xFF222222;

struct source {
  int32_t target = -1;
  plat::RectF region;
};

struct view {
  corners c;               // corner offsets in effect
  int32_t sx = 0, sy = 0;  // zoom shift
  plat::BlendMode blend = plat::BlendMode::normal;
};

plat::Quad toquad(const std::array<plat::PointF, 4>& p) { return {p[0], p[1], p[2], p[3]}; }

plat::RectF viewrectf() {
  const rectangle& v = state().viewrect;
  return {float(v.Left), float(v.Top), float(v.Right - v.Left), float(v.Bottom - v.Top)};
}

void fill(plat::Canvas& cv, const plat::RectF& r, plat::Argb colour) {
  cv.fillRect(r, plat::sameColour(colour), plat::BlendMode::normal);
}

// The wobbling corners grown by the zoom, and the zoom's shift of the centre.
view zoomedview() {
  const Engine& st = state();
  const Reffects& fx = st.effects;
  view v;
  for (int k = 0; k < 4; ++k) v.c[size_t(k)] = fx.druggedist.get(k + 1);
  long double z = fx.zoomist, gw = st.gamewidth, gh = st.gameheight;
  int32_t dx = round32(gw / 100 * z - gw), dy = round32(gh / 100 * z - gh);
  v.c[1].X += dx;
  v.c[2].X += dx;
  v.c[2].Y += dy;
  v.c[3].Y += dy;
  v.sx = round32(fx.zoomx / 100.0L * z) - fx.zoomx;
  v.sy = round32(fx.zoomy / 100.0L * z) - fx.zoomy;
  return v;
}

// The finished frame, or its smaller copy while pixelate or blur is on.
source framesource() {
  const Engine& st = state();
  const Reffects& fx = st.effects;
  int32_t first = st.frametarget, scale = 1;
  if (fx.bluron && fx.blurlevel >= 1 && fx.blurlevel <= 3) {
    static constexpr targetrun blur[] = {targetrun::blur1, targetrun::blur2, targetrun::blur3};
    first = needtargets(blur[fx.blurlevel - 1]);
    scale = 1 << fx.blurlevel;
  }
  return {finishedslot(first), {0, 0, float(st.gamewidth / scale), float(st.gameheight / scale)}};
}

// The picture's quad for corner offsets c, grown by `grow` pixels on every side, then turned
// upside down and mirrored as the effects say.
plat::Quad picturequad(const view& v, const corners& c, float grow) {
  const Engine& st = state();
  const rectangle& r = st.viewrect;
  float L = float(r.Left - v.sx), T = float(r.Top - v.sy), R = float(r.Right - v.sx),
        B = float(r.Bottom - v.sy);
  std::array<plat::PointF, 4> p{{{L - c[0].X - grow, T - c[0].Y - grow},
                                 {R + c[1].X + grow, T - c[1].Y - grow},
                                 {R + c[2].X + grow, B + c[2].Y + grow},
                                 {L - c[3].X - grow, B + c[3].Y + grow}}};
  std::array<plat::PointF, 4> q = p;
  if (st.effects.flipon) {
    q[0].y = p[2].y;
    q[1].y = p[3].y;
    q[2].y = p[0].y;
    q[3].y = p[1].y;
  }
  if (st.effects.mirroron) {
    std::array<plat::PointF, 4> m = q;
    q[0].x = m[1].x;
    q[1].x = m[0].x;
    q[2].x = m[3].x;
    q[3].x = m[2].x;
  }
  return toquad(q);
}

void draw(plat::Canvas& cv, const source& s, const plat::Quad& q, plat::Argb colour,
          plat::BlendMode blend) {
  if (s.target < 0) return;
  cv.texMap(plat::TexSource::target(s.target), s.region, q, plat::sameColour(colour), blend);
}

// Glow copies, each 4 pixels bigger on every side than the one before. The glow's
// blend stays for what is drawn after it.
void glow(plat::Canvas& cv, const source& s, view& v) {
  const Reffects& fx = state().effects;
  static constexpr plat::BlendMode byStyle[] = {plat::BlendMode::add, plat::BlendMode::invmultiply,
                                                plat::BlendMode::normal, plat::BlendMode::multiply,
                                                plat::BlendMode::srccoloradd};
  if (fx.bloomstyle >= 1 && fx.bloomstyle <= 5) v.blend = byStyle[fx.bloomstyle - 1];
  int copies = fx.bloomstyle == 2 ? 3 : (fx.bloomstyle == 4 || fx.bloomstyle == 5) ? 2 : 6;
  uint64_t alpha = uint64_t(roundl(static_cast<long double>(fx.bloomalpha) * fx.bloomist)) >> 24;
  plat::Argb colour = plat::Argb((alpha & 0xFF) << 24) | 0xFFFFFF;
  for (int k = 1; k <= copies; ++k) draw(cv, s, picturequad(v, v.c, 4.0f * k), colour, v.blend);
}

// The four older motion-blur snapshots, the second newest first.
void motionblur(plat::Canvas& cv, view v) {
  const Engine& st = state();
  const Reffects& fx = st.effects;
  int32_t first = needtargets(targetrun::snapshot);
  if (first < 0 || fx.motionblurslot < 1 || fx.motionblurslot > 5) return;
  plat::Argb colour = (plat::Argb(fx.motionbluralpha) & 0xFF000000u) | 0xFFFFFF;
  source snap{-1, {0, 0, float(st.gamewidth), float(st.gameheight)}};
  for (int32_t n = 4; n >= 1; --n) {
    int32_t slot = fx.motionblurslot + n - 1;
    if (slot > 5) slot -= 5;
    if (!fx.druggedrest)
      for (int k = 0; k < 4; ++k) v.c[size_t(k)] = fx.motionblurcorners.get(slot).get(k + 1);
    snap.target = first + slot - 1;
    draw(cv, snap, picturequad(v, v.c, 0), colour, v.blend);
  }
}

// Black bars where the view leaves the monitor uncovered.
std::vector<plat::RectF> blackbars() {
  const Engine& st = state();
  const rectangle& r = st.viewrect;
  const float mw = float(st.monitorwidth), mh = float(st.monitorheight);
  std::vector<plat::RectF> bars;
  if (r.Left > 0) bars.push_back({0, 0, float(r.Left), mh});
  if (r.Right < st.monitorwidth) bars.push_back({float(r.Right), 0, float(r.Left + 10), mh});
  if (r.Top > 0) bars.push_back({0, 0, mw, float(r.Top)});
  if (r.Bottom < st.monitorheight) bars.push_back({0, float(r.Bottom), mw, float(r.Top + 10)});
  return bars;
}

void letterbox(plat::Canvas& cv) {
  for (const plat::RectF& bar : blackbars()) fill(cv, bar, kBlack);
}

// Whether the rectangles cover [0, w) × [0, h): each cell between their edges is inside one.
bool coverwindow(const std::vector<plat::RectF>& rects, float w, float h) {
  std::vector<float> xs{0, w}, ys{0, h};
  for (const plat::RectF& r : rects) {
    xs.insert(xs.end(), {r.x, r.x + r.w});
    ys.insert(ys.end(), {r.y, r.y + r.h});
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const float cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
      if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1] || cx < 0 || cx > w || cy < 0 || cy > h)
        continue;
      const bool inside = std::any_of(rects.begin(), rects.end(), [&](const plat::RectF& r) {
        return cx > r.x && cx < r.x + r.w && cy > r.y && cy < r.y + r.h;
      });
      if (!inside) return false;
    }
  return true;
}

}  // namespace

bool presentdrawseverypixel() {
  const Engine& st = state();
  plat::Canvas* c = plat::services().canvas;
  const Reffects& fx = st.effects;
  // Out of play a flipped or mirrored frame is not drawn at all.
  if (!c || fx.flipon || fx.mirroron) return false;
  const source s = framesource();
  if (s.target < 0 || !c->targetOpaque(s.target)) return false;
  // In play the picture's quad must hold the view; out of play it is the view.
  const view v = zoomedview();
  const plat::Quad q = picturequad(v, v.c, 0);
  const plat::RectF r = viewrectf();
  const bool upright = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
  if (!upright || q[0].x > r.x || q[0].y > r.y || q[2].x < r.x + r.w || q[2].y < r.y + r.h)
    return false;
  std::vector<plat::RectF> covered = blackbars();
  covered.push_back(r);
  const auto [w, h] = c->screenSize();
  return coverwindow(covered, float(w), float(h));
}

void presentframe() {
  Engine& st = state();
  plat::Canvas* c = plat::services().canvas;
  if (!c) return;
  const Reffects& fx = st.effects;
  bool roomshown = st.fadestate != kFadeEmpty;
  c->setFiltering(st.antialias);
  view v = zoomedview();
  if (fx.blackroom) fill(*c, {0, 0, float(st.gamewidth), float(st.gameheight)}, kDark);
  source s = framesource();
  if (roomshown && fx.negativon) {
    fill(*c, viewrectf(), kWhite);
    v.blend = plat::BlendMode::invmultiply;
  }
  if (st.gamestate != kIngame) {
    if (fx.flipon || fx.mirroron) return;
    draw(*c, s, plat::rectQuad(viewrectf()), kWhite, plat::BlendMode::normal);
    return;
  }
  draw(*c, s, picturequad(v, v.c, 0), kWhite, v.blend);
  if (roomshown && fx.bloomist > 0) glow(*c, s, v);
  if (fx.motionbluron && roomshown && fx.motionblurcount > 10) motionblur(*c, v);
  source overlay{finishedslot(st.overlaytarget), {0, 0, float(st.gamewidth), float(st.gameheight)}};
  // An overlay with nothing on it (no cursor, text or menu this frame) would change no pixel.
  if (!c->targetBlank(overlay.target))
    draw(*c, overlay, plat::rectQuad(viewrectf()), kWhite, plat::BlendMode::normal);
  drawvideopicture();
  letterbox(*c);
}

}  // namespace eng
