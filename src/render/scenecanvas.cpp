/*
 * Wraps the canvas calls that the scene's drawing shares, so each one checks its inputs before
 * drawing. The fills give every corner the same colour, and the slot and target pictures map a
 * source rectangle onto the quad of a destination rectangle. drawslotat reads the slot's own size
 * and hands on to drawslot. drawtargetover passes the game area as both source and destination.
 */
#include "render/scenecanvas.h"

#include <algorithm>

#include "state/mainvars.h"

namespace eng {

plat::RectF gamearea() {
  const Engine& st = state();
  return {0, 0, float(st.gamewidth), float(st.gameheight)};
}

void fillarea(plat::Canvas* c, const plat::RectF& r, plat::Argb colour, plat::BlendMode blend) {
  if (c) c->fillRect(r, plat::sameColour(colour), blend);
}

void fillcorners(plat::Canvas* c, const plat::Quad& q, const plat::Colours4& colours) {
  if (c) c->fillQuad(q, colours, plat::BlendMode::normal);
}

void drawslot(plat::Canvas* c, int32_t slot, const plat::RectF& dest, plat::Argb colour) {
  const auto& images = state().images;
  if (!c || !images.has(slot)) return;
  const Rimg& img = images.get(slot);
  // A slot can be present yet have no loaded image (id below 0); it is skipped rather than mapped.
  if (img.id < 0) return;
  c->texMap(plat::TexSource::image(img.id), {0, 0, float(img.width), float(img.height)},
            plat::rectQuad(dest), plat::sameColour(colour), plat::BlendMode::normal);
}

void drawslotat(plat::Canvas* c, int32_t slot, float x, float y, plat::Argb colour) {
  const auto& images = state().images;
  if (!images.has(slot)) return;
  const Rimg& img = images.get(slot);
  drawslot(c, slot, {x, y, float(img.width), float(img.height)}, colour);
}

void drawtarget(plat::Canvas* c, int32_t target, const plat::RectF& source, const plat::RectF& dest,
                plat::Argb colour, plat::BlendMode blend) {
  if (c && target >= 0)
    c->texMap(plat::TexSource::target(target), source, plat::rectQuad(dest),
              plat::sameColour(colour), blend);
}

void drawtargetover(plat::Canvas* c, int32_t target, plat::Argb colour) {
  drawtarget(c, target, gamearea(), gamearea(), colour);
}

}  // namespace eng
