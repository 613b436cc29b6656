#include "render/transitions.h"

#include <algorithm>

#include "platform/registry.h"
#include "render/rendertargets.h"
#include "render/scenecanvas.h"
#include "state/fadestyles.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

constexpr float kHoleSide = 512;  // the hole picture's square

// Round(part / whole × v) with the exact ratio.
int32_t share(int64_t part, int64_t v, int64_t whole) {
  return int32_t(roundratio(part * v, whole));
}

void black(plat::Canvas* c, float x, float y, float w, float h) {
  fillarea(c, {x, y, w, h}, kOpaqueBlack);
}

// Bars closing in from the four edges as the room fades out. The bottom and right bars are as
// long as the game area and reach past its edge, where the target clips them.
void shutters(plat::Canvas* c, int32_t gw, int32_t gh, int32_t b) {
  const int32_t h = share(gh / 2, b, 255), w = share(gw / 2, b, 255);
  black(c, 0, 0, float(gw), float(h));
  black(c, 0, float(gh - h), float(gw), float(gh));
  black(c, 0, float(h), float(w), float(gh - h));
  black(c, float(gw - w), float(h), float(gw), float(gh - h));
}

// A round hole opening from the middle, black all round it.
void hole(plat::Canvas* c, int32_t gw, int32_t gh, int32_t f) {
  const Engine& st = state();
  const int32_t hh = share(gh / 2, 2 * f, 255), hw = share(gw / 2, 2 * f, 255);
  const int32_t left = gw / 2 - hw, top = gh / 2 - hh, right = left + 2 * hw, bottom = top + 2 * hh;
  if (c && st.holeimage.id >= 0)
    c->texMap(plat::TexSource::image(st.holeimage.id), {0, 0, kHoleSide, kHoleSide},
              plat::rectQuad({float(left), float(top), float(2 * hw), float(2 * hh)}),
              plat::sameColour(kOpaqueWhite), plat::BlendMode::normal);
  if (gh / 2 - hh > -2) {
    black(c, -1, -1, float(gw + 2), float(top + 1));
    black(c, -1, float(bottom), float(gw + 2), float(gh + 2));
  }
  if (gw / 2 - hw > -2) {
    black(c, -1, -1, float(left + 1), float(gh + 2));
    black(c, float(right), -1, float(gw + 1), float(gh + 2));
  }
}

// Ten bands, each filling from its top; the last pixel row of the first band goes at 255.
void blinds(plat::Canvas* c, int32_t gw, int32_t gh, int32_t f) {
  const int32_t band = gh / 10, e = 256 - f;
  for (int32_t i = 0; i <= 9; ++i)
    if (10 * i < e) black(c, 0, float(i * band), float(gw), float(std::min(e - 10 * i, band)));
}

// Four black triangles sweeping round the middle like a clock hand, one a quarter.
void clockwipe(plat::Canvas* c, int32_t gw, int32_t gh, int32_t f) {
  const float cx = float(gw / 2), cy = float(gh / 2);
  for (int32_t q = 0; q <= 3; ++q) {
    const int32_t s = std::min(255 - f - 64 * q, 64);
    if (s <= 0) continue;
    const float H = float(share(gh, s, 64)), W = float(share(gw, s, 64));
    plat::PointF b, e;
    switch (q) {
      case 0:
        b = {cx, -cy}, e = {cx + W, H - cy};
        break;
      case 1:
        b = {3 * cx, cy}, e = {3 * cx - W, cy + H};
        break;
      case 2:
        b = {cx, 3 * cy}, e = {cx - W, 3 * cy - H};
        break;
      default:
        b = {-cx, cy}, e = {W - cx, cy - H};
        break;
    }
    fillcorners(c, {{{cx, cy}, b, e, e}}, plat::sameColour(kOpaqueBlack));
  }
}

void transition(plat::Canvas* c, int32_t style, int32_t f) {
  const Engine& st = state();
  const int32_t gw = st.gamewidth, gh = st.gameheight, b = 255 - f;
  switch (style) {
    case 1:
      fillarea(c, gamearea(), plat::Argb(std::clamp(b, 0, 255)) << 24);
      break;
    case 2:
      shutters(c, gw, gh, b);
      break;
    case 3:
      hole(c, gw, gh, f);
      break;
    case 4:
      blinds(c, gw, gh, f);
      break;
    case 5:
      clockwipe(c, gw, gh, f);
      break;
    default:
      break;  // 0 and the blend styles draw nothing here
  }
}

// The old picture over the new room: fading out while the room fades in, whole before.
void crossfade(plat::Canvas* c) {
  const Engine& st = state();
  int32_t alpha = 255;
  if (st.fadestate == kFadeIn && st.fadelevel >= 0 && st.fadelevel <= 255)
    alpha = 255 - st.fadelevel;
  drawtargetover(c, needtargets(targetrun::fade), whitewithalpha(uint32_t(alpha) << 24));
}

}  // namespace

void drawtransitions() {
  plat::Canvas* c = plat::services().canvas;
  const Engine& st = state();
  const bool ingame = st.gamestate == kIngame;
  if (st.fadestate == kFadeIn || (st.fadestate == kFadeOut && ingame))
    transition(c, st.fadestyle, st.fadelevel);
  if (!ingame) return;
  if (st.fadestate == kFadeEmpty)
    black(c, -1, -1, float(st.gamewidth + 2), float(st.gameheight + 2));
  if (st.fadestyle >= kFirstBlendStyle && st.fadestate != kFadeFull) crossfade(c);
}

}  // namespace eng
