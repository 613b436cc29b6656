#include "render/screeneffects.h"

#include <algorithm>

#include "platform/registry.h"
#include "render/rendertargets.h"
#include "render/scenecanvas.h"
#include "state/mainvars.h"

namespace eng {

namespace {

constexpr int32_t kFlickerFrames = 50;  // the monitor's flicker counts 1..50
constexpr int32_t kFlickerJump = 26;    // and the bars sit lower from here on
constexpr int32_t kPatternFrames = 8;   // noise targets; the tick's phase 0..15 shows each twice

void drawfog(plat::Canvas* c, const Rroom& room) {
  const uint32_t fog = state().effects.fogist;
  if (fog == 0) return;
  plat::Argb tint = plat::Argb(lightbyte(room.lightist.get(1)) / 2) << 16 |
                    plat::Argb(lightbyte(room.lightist.get(2)) / 2) << 8 |
                    plat::Argb(lightbyte(room.lightist.get(3)) / 2);
  fillarea(c, gamearea(), (fog & 0xFF000000u) | tint);
}

// One of the eight noise targets of a run by the tick's phase.
void drawnoise(plat::Canvas* c, targetrun run, uint32_t strength, int32_t phase) {
  if (strength == 0) return;
  const int32_t frame = phase / 2;
  if (frame < 0 || frame >= kPatternFrames) return;  // another run's target lies beyond
  const int32_t first = needtargets(run);
  if (first < 0) return;
  // The pattern is smaller than a big game: it is laid side by side over the picture, each
  // tile drawn from the pattern's own pixels (a source beyond its edge would stretch the edge
  // pixels or wrap differently on each device).
  const auto [side, sideh] = targetrunsize(run);
  const plat::RectF area = gamearea();
  for (float y = 0; y < area.h; y += float(sideh))
    for (float x = 0; x < area.w; x += float(side)) {
      const float w = std::min(float(side), area.w - x), h = std::min(float(sideh), area.h - y);
      drawtarget(c, first + frame, {0, 0, w, h}, {x, y, w, h}, whitewithalpha(strength));
    }
}

void drawscanlines(plat::Canvas* c) {
  const Engine& st = state();
  if (!st.effects.scanlineson) return;
  auto [w, h] = targetrunsize(targetrun::scanline);
  drawtarget(c, needtargets(targetrun::scanline), {0, 0, float(w), float(h)}, gamearea(),
             whitewithalpha(st.effects.scanlinesalpha), plat::BlendMode::shadow);
}

void drawmonitor(plat::Canvas* c) {
  Engine& st = state();
  Reffects& fx = st.effects;
  if (!fx.monitoron) return;
  if (++fx.monitorflicker > kFlickerFrames) fx.monitorflicker = 1;
  const int32_t gh = st.gameheight;
  const int32_t jump = fx.monitorflicker < kFlickerJump ? 0 : gh / 4;
  const plat::Argb colour = fx.monitoralpha & 0xFF000000u;
  for (int32_t y : {0, gh / 2, gh})
    fillarea(c, {0, float(fx.monitorroll + y + jump), float(st.gamewidth), float(gh / 5)}, colour);
}

void drawoldfilm(plat::Canvas* c) {
  const Engine& st = state();
  const Reffects& fx = st.effects;
  if (!fx.super8on) return;
  const plat::Argb grey = plat::Argb(std::clamp(fx.super8light * 15, 0, 255));
  fillarea(c, gamearea(), kOpaqueBlack | grey * 0x010101u, plat::BlendMode::add);
  if (!c) return;
  for (int32_t k = 1; k <= 3; ++k) {
    const float x = float(fx.super8scratchx.get(k));
    c->line({x, 0}, {x + 4, float(st.gameheight)}, 0x44000000, 0x66000000, plat::BlendMode::normal,
            true);
  }
  if (fx.super8dustwait >= 4) return;
  for (int32_t k = 1; k <= 2; ++k) {
    const Rdustspeck& d = fx.super8dust.get(k);
    plat::Quad q;
    for (int32_t i = 0; i < 4; ++i) q[size_t(i)] = {d.get(i + 1).x, d.get(i + 1).y};
    fillcorners(c, q, {0x66000000, 0x44000000, 0x99000000, 0x77000000});
  }
}

}  // namespace

void drawscreeneffects(const Rroom& room) {
  plat::Canvas* c = plat::services().canvas;
  const Reffects& fx = state().effects;
  drawfog(c, room);
  drawnoise(c, targetrun::noise, fx.noiseist, fx.noiseframe);
  drawnoise(c, targetrun::colornoise, fx.colornoiseist, fx.colornoiseframe);
  drawscanlines(c);
  drawmonitor(c);
  drawoldfilm(c);
  if (fx.whiteflashalpha > 0)
    fillarea(c, gamearea(), whitewithalpha(uint32_t(fx.whiteflashalpha) << 24));
}

}  // namespace eng
