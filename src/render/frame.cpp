#include "render/frame.h"

#include "platform/registry.h"
#include "render/effectpasses.h"
#include "render/fxshapepasses.h"
#include "render/presentframe.h"
#include "render/renderoverlay.h"
#include "render/renderscene.h"
#include "render/rendertargets.h"
#include "render/scenecanvas.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"

namespace eng {

namespace {

constexpr plat::Argb kTransparent = 0x00000000;

// Ends what begin bound, also when the drawing in between raises an error.
struct boundsurface {
  plat::Canvas& c;
  bool screen;
  ~boundsurface() { screen ? c.endScreen() : c.endTarget(); }
};

// One pass into a target; a target that does not exist takes nothing.
void pass(int32_t target, bool clear, void (*handler)(), plat::Argb colour = kTransparent) {
  if (target < 0) return;
  plat::Canvas& c = *plat::services().canvas;
  c.beginTarget(target, colour, clear);
  boundsurface bound{c, false};
  handler();
}

void present(bool direct) {
  plat::Canvas& c = *plat::services().canvas;
  direct ? c.beginScreenDirect() : c.beginScreen();
  boundsurface bound{c, true};
  presentframe();
}

void drawframeslot(int32_t target) {
  Engine& st = state();
  plat::Canvas* c = plat::services().canvas;
  if (target < 0 || !c) return;
  plat::RectF area{0, 0, float(st.gamewidth), float(st.gameheight)};
  c->texMap(plat::TexSource::target(target), area, plat::rectQuad(area),
            plat::sameColour(kOpaqueWhite), plat::BlendMode::normal);
}

// The characters of each active fx shape of one style, masked to the shape.
void fxshapegroup(int32_t style) {
  Engine& st = state();
  const Rroom& room = st.rooms.get(st.currentroom);
  for (int32_t i = 1; i <= 3; ++i) {
    const Rfxshape& shape = room.fxshape.get(i);
    if (!shape.active || shape.style != style) continue;
    targetrun run = targetrun(int(style == 0 ? targetrun::fxscreen1 : targetrun::fxlayer1) + i - 1);
    int32_t target = buildslot(needtargets(run));
    st.fxshapeslot = i;
    pass(target, true, style == 0 ? fxcharsdepth0 : fxcharsdepth1);
    st.fxshapestyle = style;
    pass(buildslot(needtargets(targetrun::fxmask)), true, fxshapemask, kOpaqueWhite);
    pass(target, false, fxmaskapply);
  }
}

void effectchain() {
  Engine& st = state();
  Reffects& fx = st.effects;
  int32_t frame = buildslot(st.frametarget);
  if (fx.bluron && fx.blurlevel >= 1 && fx.blurlevel <= 3) {
    static constexpr targetrun blur[] = {targetrun::blur1, targetrun::blur2, targetrun::blur3};
    pass(buildslot(needtargets(blur[fx.blurlevel - 1])), true, downscalerender);
  }
  if (fx.warpspeedon) {
    pass(effectpair(1), true, copyrender);
    pass(effectpair(2), true, copyrender);
    pass(frame, false, jitterrender);
  }
  if (fx.heatfill > 0) {
    pass(effectpair(1), true, heatcopy);
    pass(frame, false, heatrender);
  }
  if (fx.underwateron) {
    for (int32_t k = 1; k <= 4; ++k) pass(effectpair(k), true, copyrender2);
    for (int32_t k = 1; k <= 4; ++k) {
      fx.underwaterpass = k;
      pass(effectpair(k), false, stripemask);
    }
    pass(frame, false, striperender);
  }
}

// The frame being built goes into the next slot of the motion-blur ring.
void motionblursnapshot() {
  Reffects& fx = state().effects;
  // The ring has slots 1..5; a slot outside (a fresh record holds 0) would name another
  // run's target, so it starts over at 1.
  if (fx.motionblurslot < 1 || fx.motionblurslot > 5) fx.motionblurslot = 1;
  int32_t slot = fx.motionblurslot;
  int32_t first = needtargets(targetrun::snapshot);
  pass(first < 0 ? -1 : first + slot - 1, true, copyrender2);
  if (!fx.druggedrest)
    for (int32_t k = 1; k <= 4; ++k) fx.motionblurcorners[slot][k] = fx.druggedist.get(k);
  fx.motionblurslot = slot == 5 ? 1 : slot + 1;
  fx.motionblurdue = false;
}

// The noise and scan-line patterns, made once when the loader asks for them: the repaint that
// shows its "Creating specialeffect textures..." step writes every target of the three runs
// whole, so nothing of what they held before is left.
void effecttextures() {
  struct pattern {
    targetrun run;
    void (*handler)(int32_t);
  };
  for (const pattern& p :
       {pattern{targetrun::noise, noiserender}, pattern{targetrun::colornoise, colornoiserender},
        pattern{targetrun::scanline, scanlinerender}}) {
    int32_t first = needtargets(p.run);
    if (first < 0) continue;
    for (int32_t k = 0; k < targetrunlength(p.run); ++k) p.handler(first + k);
  }
  state().runtime.effecttexturesdue = false;
}

// The picture a blend transition cross-fades from: the last finished frame over opaque black,
// taken before this frame's scene draws the transition from it.
void fadesnapshot() {
  pass(needtargets(targetrun::fade), true, copyrenderblack);
  state().runtime.fadesnapshotdue = false;
}

void buildframe() {
  Engine& st = state();
  // The present draws what the previous frame finished, so whether it hides the whole window is
  // known now. A window drawn straight to the screen needs nothing of the frames before: the
  // canvas need not keep the last one before this frame's passes overwrite its targets.
  const bool direct = presentdrawseverypixel();
  if (direct) plat::services().canvas->discardScreen();
  if (st.runtime.effecttexturesdue) effecttextures();
  if (st.runtime.fadesnapshotdue) fadesnapshot();
  if (st.fxshapesenabled && st.currentroom > 0) {
    fxshapegroup(0);
    fxshapegroup(1);
  }
  bool still = st.slideoffset == point{};
  pass(buildslot(st.frametarget), still, scenepass);
  effectchain();
  if (st.effects.motionblurdue) motionblursnapshot();
  pass(buildslot(st.overlaytarget), true, overlaypass);
  present(direct);
}

}  // namespace

void drawframe() {
  Rruntime& svc = state().runtime;
  try {
    buildframe();
  } catch (const EngineError& e) {
    if (svc.lastframeerror != e.what()) syslog(std::string("Frame: ") + e.what());
    svc.lastframeerror = e.what();
  }
}

void scenepass() { renderscene(); }

void overlaypass() { renderoverlay(); }

void copyrender() { drawframeslot(finishedslot(state().frametarget)); }

void copyrender2() { drawframeslot(buildslot(state().frametarget)); }

void copyrenderblack() {
  Engine& st = state();
  if (plat::Canvas* c = plat::services().canvas)
    c->fillRect({-10, -10, float(st.gamewidth + 20), float(st.gameheight + 20)},
                plat::sameColour(kOpaqueBlack), plat::BlendMode::normal);
  copyrender();
}

}  // namespace eng
