// A sound system that keeps every handle's state as the null one does and notes what the game
// starts and stops by the file's name, with the tick it happened in: what two engines started can
// be compared, whatever handle numbers each issued. A sound never ends by itself here (nothing is
// heard, so nothing plays out): it plays until the game stops it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace testing_support {

class SoundLog : public plat::SoundSystem {
 public:
  // `tick` tells the tick an event belongs to (the engine's ticks run so far).
  SoundLog(plat::LogFn log, std::function<unsigned long long()> tick);

  // For HeadlessOptions::sound: a log that dates its events by the engine state's ticks.
  static std::function<std::unique_ptr<plat::SoundSystem>(plat::LogFn)> factory();

  struct Event {
    unsigned long long tick;
    std::string what;  // "play rain.wav", "stop rain.wav", "pause", "resume"
  };
  // The events since the last call.
  std::vector<Event> take();
  // The files of the handles playing now, in order.
  std::vector<std::string> playingnow();

  bool init() override { return inner_->init(); }
  void stopAll() override;
  void shutdown() override { inner_->shutdown(); }
  void pauseAll() override;
  void resumeAll() override;
  plat::SoundHandle createStream(const std::filesystem::path& file) override;
  plat::SoundHandle loadModule(const std::filesystem::path& file, bool surround) override;
  void free(plat::SoundHandle h) override;
  void play(plat::SoundHandle h) override;
  void stop(plat::SoundHandle h) override;
  bool playing(plat::SoundHandle h) override { return inner_->playing(h); }
  void setLooping(plat::SoundHandle h, bool on) override { inner_->setLooping(h, on); }
  float ownRate(plat::SoundHandle h) override { return inner_->ownRate(h); }
  void setRate(plat::SoundHandle h, float rate) override { inner_->setRate(h, rate); }
  void setVolume(plat::SoundHandle h, float volume) override { inner_->setVolume(h, volume); }
  void setOrder(plat::SoundHandle h, int order) override { inner_->setOrder(h, order); }
  double length(plat::SoundHandle h) override { return inner_->length(h); }

 private:
  void note(const std::string& what);
  // A handle that sounds stops: noted, as a stop of a silent one changes nothing heard.
  void silenced(plat::SoundHandle h, const char* how);

  std::unique_ptr<plat::SoundSystem> inner_;
  std::function<unsigned long long()> tick_;
  std::map<plat::SoundHandle, std::string> files_;
  std::vector<Event> events_;
};

}  // namespace testing_support
