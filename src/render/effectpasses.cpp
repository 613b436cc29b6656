#include "render/effectpasses.h"

#include "platform/random.h"
#include "platform/registry.h"
#include "render/rendertargets.h"
#include "render/scenecanvas.h"
#include "state/mainvars.h"
#include "state/statenames.h"

namespace eng {

namespace {

// Whole numbers 0..n-1 from the run's random source; without one (a bare unit test) from a
// generator of this pattern alone, so a pattern is never flat.
struct draws {
  plat::RandomSource* source = plat::services().random;
  uint64_t state = 0x9E3779B97F4A7C15ULL;
  int32_t below(int32_t n) {
    if (source) return source->below(n);
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);  // splitmix64
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return int32_t((z ^ (z >> 31)) % uint64_t(n));
  }
};

constexpr int32_t kNoiseLevels = 255;  // grey and colour values 0..254
constexpr int32_t kScanlineStep = 3;
constexpr int32_t kScanlineFirst = 2;

// The side of a pattern target: as made, or the pattern run's size when the canvas keeps none.
int32_t patternside(int32_t target) {
  if (plat::Canvas* c = plat::services().canvas) {
    auto [w, h] = c->targetSize(target);
    if (w > 0 && w == h) return w;
  }
  return targetrunsize(targetrun::noise)[0];
}

void writepattern(int32_t target, std::vector<plat::Argb> (*make)(int32_t)) {
  plat::Canvas* c = plat::services().canvas;
  if (!c || target < 0) return;
  c->writeTarget(target, make(patternside(target)));
}

bool roomshown() { return state().fadestate != kFadeEmpty; }

// The shimmer is seen while a room is shown and its strength has not faded out.
bool heatshows() { return roomshown() && state().effects.heatfill > 0; }

// Rows top .. top + height - 1 of one heat band.
struct rowrun {
  int32_t top, height;
  uint8_t band;
};

// Each maximal run of rows 0 .. gameheight - 1 of band 1 or of band 2; the rows of other bands
// do not shimmer.
std::vector<rowrun> heatruns() {
  const Engine& st = state();
  const std::vector<uint8_t>& rows = st.effects.heatrows;
  std::vector<rowrun> runs;
  for (int32_t y = 0; y < st.gameheight; ++y) {
    // Rows the table does not hold yet (before the first tick) are calm.
    const uint8_t band = size_t(y) < rows.size() ? rows[size_t(y)] : 0;
    if (band != 1 && band != 2) continue;
    if (!runs.empty() && runs.back().top + runs.back().height == y && runs.back().band == band)
      ++runs.back().height;
    else
      runs.push_back({y, 1, band});
  }
  return runs;
}

// The full-width area of a run of rows.
plat::RectF rowsarea(const rowrun& run) {
  return {0, float(run.top), float(state().gamewidth), float(run.height)};
}

// A full-width band of rows [top, top + height) erased: opaque white through the eraser.
void erasebands(float top, float height) {
  fillarea(plat::services().canvas, {0, top, float(state().gamewidth), height}, kOpaqueWhite,
           plat::BlendMode::eraser);
}

// The build slot of effect pair k drawn over the frame, moved by (dx, dy), in colour.
void drawpair(int32_t k, float dx, float dy, plat::Argb colour) {
  const plat::RectF area = gamearea();
  drawtarget(plat::services().canvas, effectpair(k), area, {dx, dy, area.w, area.h}, colour);
}

}  // namespace

std::vector<plat::Argb> noisepattern(int32_t side) {
  std::vector<plat::Argb> px(size_t(side) * size_t(side));
  draws r;
  for (plat::Argb& p : px) p = 0xFF000000u + plat::Argb(r.below(kNoiseLevels)) * 0x010101u;
  return px;
}

std::vector<plat::Argb> colornoisepattern(int32_t side) {
  std::vector<plat::Argb> px(size_t(side) * size_t(side));
  draws r;
  for (plat::Argb& p : px) {
    const plat::Argb b = plat::Argb(r.below(kNoiseLevels));
    const plat::Argb g = plat::Argb(r.below(kNoiseLevels));
    const plat::Argb red = plat::Argb(r.below(kNoiseLevels));
    p = 0xFF000000u | red << 16 | g << 8 | b;
  }
  return px;
}

std::vector<plat::Argb> scanlinepattern(int32_t side) {
  std::vector<plat::Argb> px(size_t(side) * size_t(side), 0);
  for (int32_t y = kScanlineFirst; y < side; y += kScanlineStep)
    std::fill_n(px.begin() + std::ptrdiff_t(y) * side, side, kOpaqueBlack);
  return px;
}

void noiserender(int32_t target) { writepattern(target, noisepattern); }
void colornoiserender(int32_t target) { writepattern(target, colornoisepattern); }
void scanlinerender(int32_t target) { writepattern(target, scanlinepattern); }

void downscalerender() {
  const Engine& st = state();
  const int32_t level = st.effects.blurlevel;
  if (level < 1 || level > 3) return;
  const int32_t s = 1 << level;  // 2, 4, 8
  drawtarget(plat::services().canvas, finishedslot(st.frametarget), gamearea(),
             {0, 0, float(st.gamewidth / s), float(st.gameheight / s)}, kOpaqueWhite);
}

void jitterrender() {
  if (!roomshown()) return;
  const plat::Argb alpha = (plat::Argb(state().effects.warpspeedalpha & 0xFF) + 128) & 0xFF;
  const plat::Argb colour = alpha << 24 | 0xFFFFFFu;
  draws r;
  for (int32_t k = 1; k <= 2; ++k) {
    const float dx = float((r.below(3) - 1.5) / 10);
    const float dy = float((r.below(3) - 1.5) / 10);
    drawpair(k, dx, dy, colour);
  }
}

void heatcopy() {
  if (!heatshows()) return;
  const int32_t frame = buildslot(state().frametarget);
  plat::Canvas* c = plat::services().canvas;
  // Band 1 next to band 2 is one piece to copy.
  std::vector<rowrun> runs = heatruns();
  for (size_t k = 0; k < runs.size(); ++k) {
    rowrun run = runs[k];
    while (k + 1 < runs.size() && runs[k + 1].top == run.top + run.height)
      run.height += runs[++k].height;
    const plat::RectF rows = rowsarea(run);
    drawtarget(c, frame, rows, rows, kOpaqueWhite);
  }
}

void heatrender() {
  if (!heatshows()) return;
  static constexpr float kShift[2] = {0.7f, 1.4f};
  const std::vector<rowrun> runs = heatruns();
  plat::Canvas* c = plat::services().canvas;
  for (uint8_t band : {uint8_t(1), uint8_t(2)})
    for (const rowrun& run : runs) {
      if (run.band != band) continue;
      plat::RectF rows = rowsarea(run);
      plat::RectF moved = rows;
      moved.x += kShift[band - 1];
      drawtarget(c, effectpair(1), rows, moved, kOpaqueWhite);
    }
}

void stripemask() {
  struct band {
    int32_t offset, height;
  };
  struct passbands {
    int32_t count;
    band b[3];
  };
  // The bands of each pass within a 64-row period; together the four passes tile it.
  static constexpr passbands kBands[4] = {{3, {{0, 4}, {12, 12}, {24, 32}}},
                                          {2, {{0, 12}, {24, 40}}},
                                          {2, {{0, 36}, {44, 12}}},
                                          {2, {{0, 44}, {56, 8}}}};
  const Engine& st = state();
  const int32_t pass = st.effects.underwaterpass;
  if (pass < 1 || pass > 4) return;
  const passbands& p = kBands[pass - 1];
  const int32_t groups = st.gameheight / 64 + 2;
  const int32_t w = st.effects.underwaterwave;
  for (int32_t k = 0; k < groups; ++k)
    for (int32_t i = 0; i < p.count; ++i)
      erasebands(float(64 * k - w + p.b[i].offset), float(p.b[i].height));
}

void striperender() {
  if (!roomshown()) return;
  static constexpr float kShift[4] = {0.5f, 1.0f, -0.5f, -1.0f};
  for (int32_t k = 1; k <= 4; ++k) drawpair(k, kShift[k - 1], 0, kOpaqueWhite);
}

}  // namespace eng
