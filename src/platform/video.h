// Video playback as the engine uses it: open a file that has been unpacked into the scratch
// folder, learn its duration, play it over the game picture, and stop it. Only the interface
// lives here for now; the player on FFmpeg's libraries comes with the video commands.
#pragma once

#include <filesystem>
#include <string>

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
};

}  // namespace plat
