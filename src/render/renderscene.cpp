/*
 * Draws the game picture of a frame. During the loading states a fade steps once per call, and the
 * loading picture and status text are drawn tinted by it. In play it draws the current room and
 * its screen effects, and it draws transitions in every case. Stepping the fade also moves the
 * game state on, so the room is drawn in the same call in which the fade-out reaches zero.
 */
#include "render/renderscene.h"

#include <algorithm>

#include "platform/registry.h"
#include "render/imagelookup.h"
#include "render/roomlayers.h"
#include "render/screeneffects.h"
#include "render/transitions.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/statenames.h"

namespace eng {

namespace {

// At 10 per drawn frame, a fade from 0 to 250 takes 25 frames, so its length in time follows the
// frame rate.
constexpr int32_t kFadeStep = 10;  // per drawn frame, not per tick
constexpr int32_t kLoadingFadeFull = 250;

// The fade runs per drawn frame: up in "preloading", down in "loadingdone".
void stepfade() {
  Engine& st = state();
  if (st.gamestate == kPreloading) {
    if (st.loadingfade < kLoadingFadeFull) st.loadingfade += kFadeStep;
    if (st.loadingfade >= kLoadingFadeFull) st.gamestate = kLoading;
  } else if (st.gamestate == kLoadingdone) {
    if (st.loadingfade > 0) st.loadingfade -= kFadeStep;
    if (st.loadingfade <= 0) st.gamestate = kIngame;
  }
}

plat::Argb fadecolour() {
  // The fade is clamped to 0..255 before it becomes the alpha byte, and adding 0xFFFFFF fills the
  // colour bytes.
  return alphabyte(uint8_t(std::clamp(state().loadingfade, 0, 255))) + 0xFFFFFF;
}

void drawloadingpicture(plat::Canvas& c) {
  Engine& st = state();
  const Rimg& img = st.loadingimage;
  if (img.id == -1) return;
  int32_t cx = st.gamewidth / 2, cy = st.gameheight / 2;
  // Halving and doubling makes the quad's size even. A picture 101 pixels wide is mapped onto 100
  // pixels starting at cx - 50.
  plat::Quad q = plat::rectQuad({float(cx - img.width / 2), float(cy - img.height / 2),
                                 float(img.width / 2 * 2), float(img.height / 2 * 2)});
  c.texMap(plat::TexSource::image(img.id), {0, 0, float(img.width), float(img.height)}, q,
           plat::sameColour(fadecolour()), plat::BlendMode::normal);
  st.loadingshown = true;
}

void drawloadingtext(plat::Canvas& c) {
  Engine& st = state();
  Rruntime& svc = state().runtime;
  if (st.gamestate == kPreloading) return;
  if (st.systemfontindex < 0 || st.systemfontindex >= int32_t(svc.fontlist.size())) return;
  const plat::BmFont& font = svc.fontlist[size_t(st.systemfontindex)];
  int32_t x = st.gamewidth / 2 - round32(plat::bmTextWidth(font, st.loadingtext)) / 2;
  const plat::Argb colour = fadecolour();
  plat::bmTextOut(c, font, st.loadingtext, float(x), float(st.gameheight - 20), colour, colour);
}

}  // namespace

bool loadingscreenstate() {
  const std::string& s = state().gamestate;
  return s == kPrepreloading || s == kPreloading || s == kLoading || s == kIsloading ||
         s == kLoadingdone;
}

void renderloadingscreen() {
  plat::Canvas* c = plat::services().canvas;
  stepfade();
  // The fade steps before the canvas check, so the game state still moves on when there is no
  // canvas.
  if (!c) return;
  drawloadingpicture(*c);
  drawloadingtext(*c);
}

void renderscene() {
  Engine& st = state();
  if (loadingscreenstate()) renderloadingscreen();
  if (st.gamestate == kIngame && st.fadestate != kFadeEmpty && st.rooms.has(st.currentroom)) {
    drawroom();
    drawscreeneffects(st.rooms.get(st.currentroom));
  }
  drawtransitions();
}

}  // namespace eng
