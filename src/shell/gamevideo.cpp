// The real video player has a file of its own: a program that never calls makegamevideo (most
// test programs) then links neither the player nor FFmpeg's libraries, and starts faster.
#include "shell/connect.h"

#include "platform/video.h"

namespace eng {

std::unique_ptr<plat::VideoPlayer> makegamevideo(const plat::Clock& clock,
                                                 plat::SoundSystem& sound) {
  return plat::makeFfmpegVideoPlayer(clock, &sound);
}

}  // namespace eng
