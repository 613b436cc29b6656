/*
 * Keeps one render target for the video picture in the runtime state across frames.
 * drawvideopicture writes each new frame the player hands over into that target, making a new one
 * through targetfor when the size changes. It then draws the last written picture every frame,
 * whether or not a new frame came. freevideopicture frees the target and clears videoshown, and
 * runs whenever no video is playing.
 */
#include "render/videopicture.h"

#include "platform/canvas.h"
#include "platform/registry.h"
#include "platform/video.h"
#include "state/mainvars.h"

namespace eng {

namespace {

constexpr plat::Argb kWhite = 0xFFFFFFFF;

// A target that fits the picture: the one there when its size matches, else a new one. A
// target lost with the device reads as size (0, 0) and is made again.
int32_t targetfor(plat::Canvas& cv, const plat::Picture& f) {
  int32_t& t = state().runtime.videotarget;
  if (t >= 0) {
    auto [w, h] = cv.targetSize(t);
    if (w == f.width && h == f.height) return t;
    if (w > 0) cv.freeTarget(t);
  }
  t = cv.createTarget(f.width, f.height);
  return t;
}

}  // namespace

void drawvideopicture() {
  Engine& s = state();
  plat::Canvas* cv = plat::services().canvas;
  plat::VideoPlayer* player = plat::services().video;
  if (!cv) return;
  if (s.videoticks <= 0 || !player) {
    freevideopicture();
    return;
  }
  plat::Picture f;
  // A frame is written only when its pixel count is width × height (320 × 200 needs 64000);
  // otherwise the previous picture stays.
  if (player->takeFrame(f) && f.width > 0 && f.height > 0 &&
      f.pixels.size() == size_t(f.width) * size_t(f.height)) {
    const int32_t t = targetfor(*cv, f);
    if (t >= 0) {
      cv->writeTarget(t, f.pixels);
      s.runtime.videoshown = true;
    }
  }
  const int32_t t = s.runtime.videotarget;
  // Until a first frame has been written, nothing is drawn.
  if (t < 0 || !s.runtime.videoshown) return;
  auto [w, h] = cv->targetSize(t);
  if (w <= 0 || h <= 0) return;
  const plat::RectF place{
      float(s.videopos.X + s.videorect.Left), float(s.videopos.Y + s.videorect.Top),
      float(s.videorect.Right - s.videorect.Left), float(s.videorect.Bottom - s.videorect.Top)};
  cv->texMap(plat::TexSource::target(t), {0, 0, float(w), float(h)}, plat::rectQuad(place),
             plat::sameColour(kWhite), plat::BlendMode::normal);
}

void freevideopicture() {
  Rruntime& r = state().runtime;
  r.videoshown = false;
  if (r.videotarget < 0) return;
  if (plat::Canvas* cv = plat::services().canvas) cv->freeTarget(r.videotarget);
  r.videotarget = -1;
}

}  // namespace eng
