// Video playback as the engine uses it: open a file that has been unpacked into the scratch
// folder, learn its duration, play it, take the picture that is due for drawing over the game,
// and stop it. The real player sits on FFmpeg's libraries (platform/ffmpeg/ffmpegvideo.h).
#pragma once

#include <filesystem>
#include <string>

#include "platform/image.h"

namespace plat {

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  // Opens the file; false, with the reason in error, when it cannot be played.
  virtual bool open(const std::filesystem::path& file, std::string& error) = 0;
  // The open video's length in seconds; 0 when none is open.
  virtual double durationSeconds() const = 0;
  virtual void play() = 0;
  // Stops and closes the open video; harmless when none is open.
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  // The picture due now on the run's clock, when it is not the one taken last; false while the
  // picture on screen stays (or nothing plays). The first picture is due as soon as play starts.
  virtual bool takeFrame(Picture& frame) = 0;
};

}  // namespace plat
