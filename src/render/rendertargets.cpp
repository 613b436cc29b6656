/*
 * Keeps the engine's render targets as runs of consecutive canvas indices, with one state global
 * per run holding the first index. A constant table gives each run its count, its size class and
 * whether it is made only on demand. createrendertargets resets every global to -1 and makes the
 * two runs that are not lazy; needtargets makes any other run the first time it is asked for. A
 * run is tried at most once per createrendertargets, so a failed run stays at -1 until the next
 * call. buildslot and finishedslot use frameparity to pick the current-frame and previous-frame
 * target of a pair.
 */
#include "render/rendertargets.h"

#include "platform/registry.h"
#include "state/konsole.h"
#include "state/mainvars.h"

namespace eng {

namespace {

enum class side { game, half, quarter, eighth, pattern };

struct rundef {
  const char* name;
  int32_t count;
  side size;
  bool lazy;  // only effects use it
};

// In the order the targets were always made; indexed by targetrun.
constexpr std::array<rundef, targetruncount> runs{{
    {"frametarget", 2, side::game, false},
    {"overlaytarget", 2, side::game, false},
    {"noisetarget", 8, side::pattern, true},
    {"colornoisetarget", 8, side::pattern, true},
    {"scanlinetarget", 1, side::pattern, true},
    {"blurtarget1", 2, side::half, true},
    {"blurtarget2", 2, side::quarter, true},
    {"blurtarget3", 2, side::eighth, true},
    {"snapshottarget", 5, side::game, true},
    {"effecttarget", 8, side::game, true},
    {"fadetarget", 1, side::game, true},
    {"fxmasktarget", 2, side::game, true},
    {"fxscreentargets[1]", 2, side::game, true},
    {"fxscreentargets[2]", 2, side::game, true},
    {"fxscreentargets[3]", 2, side::game, true},
    {"fxlayertargets[1]", 2, side::game, true},
    {"fxlayertargets[2]", 2, side::game, true},
    {"fxlayertargets[3]", 2, side::game, true},
}};

// The noise and scan-line patterns are 512 pixels square whatever the game's size.
constexpr int32_t kPatternSide = 512;

// Indexes the table by the enum's value, so the order of targetrun must match the table's order.
const rundef& def(targetrun run) { return runs[static_cast<size_t>(run)]; }

// Ceiling division with a floor of 1. A game 801 wide gives half-size targets 401 wide, and a zero
// or negative size gives 1.
int32_t scaled(int32_t v, int32_t by) { return v <= 0 ? 1 : (v + by - 1) / by; }

}  // namespace

int32_t& targetglobal(targetrun run) {
  Engine& st = state();
  switch (run) {
    case targetrun::frame:
      return st.frametarget;
    case targetrun::overlay:
      return st.overlaytarget;
    case targetrun::noise:
      return st.noisetarget;
    case targetrun::colornoise:
      return st.colornoisetarget;
    case targetrun::scanline:
      return st.scanlinetarget;
    case targetrun::blur1:
      return st.blurtarget1;
    case targetrun::blur2:
      return st.blurtarget2;
    case targetrun::blur3:
      return st.blurtarget3;
    case targetrun::snapshot:
      return st.snapshottarget;
    case targetrun::effect:
      return st.effecttarget;
    case targetrun::fade:
      return st.fadetarget;
    case targetrun::fxmask:
      return st.fxmasktarget;
    case targetrun::fxscreen1:
      return st.fxscreentargets[1];
    case targetrun::fxscreen2:
      return st.fxscreentargets[2];
    case targetrun::fxscreen3:
      return st.fxscreentargets[3];
    case targetrun::fxlayer1:
      return st.fxlayertargets[1];
    case targetrun::fxlayer2:
      return st.fxlayertargets[2];
    case targetrun::fxlayer3:
      break;
  }
  // fxlayer3 breaks out of the switch to here, so every enum value returns a reference.
  return st.fxlayertargets[3];
}

std::array<int32_t, 2> targetrunsize(targetrun run) {
  const Engine& st = state();
  int32_t w = st.gamewidth, h = st.gameheight;
  switch (def(run).size) {
    case side::game:
      return {scaled(w, 1), scaled(h, 1)};
    case side::half:
      return {scaled(w, 2), scaled(h, 2)};
    case side::quarter:
      return {scaled(w, 4), scaled(h, 4)};
    case side::eighth:
      return {scaled(w, 8), scaled(h, 8)};
    case side::pattern:
      break;
  }
  return {kPatternSide, kPatternSide};
}

int32_t targetrunlength(targetrun run) { return def(run).count; }

void createrendertargets() {
  Rruntime& svc = state().runtime;
  // Clears every made flag first, so lazy runs made on an earlier device are made again on demand.
  svc.targetsmade.assign(targetruncount, false);
  for (int r = 0; r < targetruncount; ++r) targetglobal(targetrun(r)) = -1;
  for (int r = 0; r < targetruncount; ++r)
    if (!runs[size_t(r)].lazy) needtargets(targetrun(r));
}

int32_t needtargets(targetrun run) {
  Rruntime& svc = state().runtime;
  int32_t& global = targetglobal(run);
  plat::Canvas* c = plat::services().canvas;
  // Without a canvas the flag stays unset, so a later call tries again. Once the flag is set, a
  // failed run is not retried.
  if (svc.targetsmade[size_t(run)] || !c) return global;
  svc.targetsmade[size_t(run)] = true;
  auto [w, h] = targetrunsize(run);
  int made = 0;
  int first = c->createTargetRun(def(run).count, w, h, &made);
  if (first >= 0 && made < def(run).count) {
    // A short run would let first + k name a target of the next run: give up the whole run.
    for (int k = 0; k < made; ++k) c->freeTarget(first + k);
    first = -1;
  }
  if (first < 0)
    syslog(std::string("Render targets ") + def(run).name + " (" + std::to_string(w) + " x " +
           std::to_string(h) + ") cannot be created.");
  global = first;
  return global;
}

// With frameparity 0 the build slot is first + 1 and the finished slot is first; parity 1 swaps
// them, so what one frame builds the next frame reads.
int32_t buildslot(int32_t first) { return first < 0 ? -1 : first + (1 - state().frameparity); }

int32_t finishedslot(int32_t first) { return first < 0 ? -1 : first + state().frameparity; }

int32_t effectpair(int32_t k) {
  const int32_t first = needtargets(targetrun::effect);
  // The effect run holds 8 targets, so k can be 1..4. For k = 3 the pair is first + 4 and first +
  // 5, and parity picks which of them is the build slot.
  if (first < 0 || k < 1 || 2 * k > targetrunlength(targetrun::effect)) return -1;
  return buildslot(first + 2 * (k - 1));
}

}  // namespace eng
