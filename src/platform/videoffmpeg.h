// The video player on FFmpeg's libraries: libavformat reads the file, libavcodec decodes the
// picture stream, libswscale turns each picture into ARGB. Pictures are decoded on a thread a
// few ahead of the one on screen and handed out by their time stamps on the run's clock, so a
// test on a fake clock sees the same pictures every run. The sound track plays through the sound
// layer.
#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/video.h"

namespace plat {

class SoundSystem;

// The clock and the sound system (none: videos play silent) must outlive the player.
std::unique_ptr<VideoPlayer> makeFfmpegVideoPlayer(const Clock& clock, SoundSystem* sound);

}  // namespace plat
