/*
 * Holds the Canvas helpers that need no device: blend mode names, the quad of a rectangle, one
 * colour for four corners, and wrappers that make runs of targets or put a drawing handler between
 * begin and end calls.
 */
#include "platform/canvas.h"

namespace plat {

const char* blendName(BlendMode mode) {
  static constexpr const char* names[blendmodecount] = {
      "normal", "shadow", "add", "multiply", "invmultiply", "srccolor", "srccoloradd", "eraser"};
  int i = static_cast<int>(mode);
  // A mode outside the table, such as one cast from 8, gives "?" instead of reading past it.
  return i >= 0 && i < blendmodecount ? names[i] : "?";
}

Quad rectQuad(const RectF& r) {
  return {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
}

Colours4 sameColour(Argb c) { return {c, c, c, c}; }

int Canvas::createTargetRun(int count, int width, int height, int* made) {
  int first = -1, n = 0;
  for (; n < count; ++n) {
    int index = createTarget(width, height);
    // Stops at the first failed target; since indices only grow and are never reused, what was
    // made so far stays consecutive from first.
    if (index < 0) break;
    if (n == 0) first = index;
  }
  if (made) *made = n;
  return first;
}

void Canvas::renderToTarget(int index, Argb colour, bool clear,
                            const std::function<void()>& handler) {
  beginTarget(index, colour, clear);
  if (handler) handler();
  // Runs even without a handler, so the surface current before is always restored.
  endTarget();
}

void Canvas::renderToScreen(const std::function<void()>& handler) {
  beginScreen();
  if (handler) handler();
  endScreen();
}

}  // namespace plat
