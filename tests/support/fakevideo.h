// A video player with a set duration that plays nothing: what the video commands' tests need to
// see what was opened, played and stopped.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/video.h"

namespace testing_support {

class FakeVideoPlayer : public plat::VideoPlayer {
 public:
  bool open(const std::filesystem::path& file, std::string& error) override {
    opened.push_back(file);
    if (!playable) error = "not a video";
    return playable;
  }
  double durationSeconds() const override { return duration; }
  void play() override {
    ++plays;
    isplaying = true;
  }
  void stop() override {
    ++stops;
    isplaying = false;
  }
  bool playing() const override { return isplaying; }
  // Hands out `picture` once after each play, as a real player hands out its first picture.
  bool takeFrame(plat::Picture& frame) override {
    if (!isplaying || taken >= plays || picture.pixels.empty()) return false;
    taken = plays;
    frame = picture;
    return true;
  }

  double duration = 3.4;
  bool playable = true;
  std::vector<std::filesystem::path> opened;
  int plays = 0;
  int stops = 0;
  bool isplaying = false;
  plat::Picture picture;  // none: nothing to draw
  int taken = 0;
};

// For HeadlessOptions::video: a fake player whose every video lasts `seconds`.
inline auto fakevideoof(double seconds) {
  return [seconds](const auto& /*clock*/, auto& /*sound*/) {
    auto player = std::make_unique<FakeVideoPlayer>();
    player->duration = seconds;
    return std::unique_ptr<plat::VideoPlayer>(std::move(player));
  };
}

}  // namespace testing_support
