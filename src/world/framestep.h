// The one rule by which everything that shows a sequence of frames advances a tick: the
// cursor, characters, items, particles and room objects.
#pragma once

#include <cstdint>

namespace eng {

enum class Framestep {
  held,      // the frame stays for another tick
  advanced,  // the next frame came up: its script is due
  ended,     // the last frame had its time: the thing's follow-up applies, its script is due
};

// One tick of a sequence with speed v (ticks a frame) and n frames. `tick` counts up to the
// speed, `frame` up to the frame count; both start at 1. At the end nothing is reset here: the
// caller applies its follow-up and puts the counters back to 1.
template <typename Counter>
Framestep stepframe(Counter& tick, Counter& frame, int32_t v, int32_t n) {
  if (int32_t(tick) < v) {
    tick = Counter(tick + 1);
    return Framestep::held;
  }
  if (int32_t(frame) < n) {
    frame = Counter(frame + 1);
    tick = Counter(1);
    return Framestep::advanced;
  }
  return Framestep::ended;
}

// The same with the wrap to frame 1 of a sequence that has no follow-up.
template <typename Counter>
Framestep loopframe(Counter& tick, Counter& frame, int32_t v, int32_t n) {
  Framestep r = stepframe(tick, frame, v, n);
  if (r == Framestep::ended) {
    tick = Counter(1);
    frame = Counter(1);
  }
  return r;
}

}  // namespace eng
