// The video player on FFmpeg's libraries. Only the program entry and what drives the engine from
// outside src/ make one; the engine reaches it through the registry. A program that names it
// links FFmpeg's libraries (CMakeLists keeps its files out of the unity batches for that).
#pragma once

#include <memory>

#include "platform/video.h"

namespace plat {

class Clock;
class SoundSystem;

// The player on FFmpeg's libraries, its pictures timed by `clock`, its sound track played
// through `sound` (none: videos play silent). Both must outlive the player.
std::unique_ptr<VideoPlayer> makeFfmpegVideoPlayer(const Clock& clock, SoundSystem* sound);

}  // namespace plat
