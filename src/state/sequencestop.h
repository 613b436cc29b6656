// The end of the frame-sequence animation (`movie`), kept below the world so that a load can end
// one of the game before, as it ends a video: a save game holds no animation.
#pragma once

#include <cstdint>

namespace eng {

inline constexpr int32_t kMaxSequenceFrames = 500;

// The animation ends: hidden, nameless, no frames, and every frame's picture leaves its slot.
void stopframesequence();

}  // namespace eng
