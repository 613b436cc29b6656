// The handle table every sound layer shares: what the engine set on each handle, whatever the
// output makes of it. On its own it is the silent layer (tests, and a machine without a sound
// device); the OpenAL layer builds on it and turns the same state into sound.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/sound.h"
#include "platform/openal/sound_decoder.h"

namespace plat {

// What the layer remembers about one handle.
struct SoundState {
  bool module = false;
  bool surround = false;
  bool playing = false;
  bool looping = false;
  float ownRate = 0;  // the file's rate; a module's is the mixing rate
  float rate = 0;     // playback rate in effect
  float volume = 1;
  int order = 0;  // modules: the order the last play or seek started from
  int plays = 0;  // how often it was started from the beginning
  // Seconds; SoundDecoder::kUnknownLength for a file whose header does not tell, until the
  // length is asked for and counted.
  double length = 0;
};

class SoundChannels : public SoundSystem {
 public:
  static constexpr int kMixRate = 44100;

  explicit SoundChannels(LogFn log, int mixRate = kMixRate);

  bool init() override;
  void stopAll() override;
  void shutdown() override;
  void pauseAll() override;
  void resumeAll() override;

  SoundHandle createStream(const std::filesystem::path& file) override;
  SoundHandle loadModule(const std::filesystem::path& file, bool surround) override;
  void free(SoundHandle h) override;

  void play(SoundHandle h) override;
  void stop(SoundHandle h) override;
  bool playing(SoundHandle h) override;
  void setLooping(SoundHandle h, bool on) override;

  float ownRate(SoundHandle h) override;
  void setRate(SoundHandle h, float rate) override;
  void setVolume(SoundHandle h, float volume) override;
  void setOrder(SoundHandle h, int order) override;
  double length(SoundHandle h) override;

  // For tests and diagnostics: a copy of a handle's state, nothing for 0 or a freed handle.
  std::optional<SoundState> state(SoundHandle h);
  bool paused();

 protected:
  struct Channel {
    SoundState state;
    std::unique_ptr<SoundDecoder> decoder;
    std::filesystem::path file;  // a sampled sound's, opened anew each time it sounds
    bool fromOrder = false;      // the next play goes on from the order set, not from the start
    int voice = -1;              // output voice while it sounds (OpenAL layer)
  };

  // The output's side, each called with `mu_` held. The silent layer has none.
  virtual bool openOutput() { return false; }
  virtual void closeOutput() {}
  // The decoder was set to where the sound starts: output starts over from there.
  virtual void onRestart(Channel&) {}
  virtual void onStop(Channel&) {}  // also before a channel is freed
  virtual void onRate(Channel&) {}
  virtual void onVolume(Channel&) {}
  virtual void onPause() {}  // `paused_` changed

  // Refill thread and main thread alike go through this one lock.
  std::mutex mu_;
  std::unordered_map<SoundHandle, Channel> channels_;
  bool paused_ = false;
  LogFn log_;
  int mixRate_;

 private:
  SoundHandle add(std::unique_ptr<SoundDecoder> decoder, const std::filesystem::path& file,
                  bool module, bool surround);
  // The decoder a parked sound sounds with: its file opened anew, before the lock is taken.
  // Nothing when it needs none (not parked, or no output to hear it), else null when the file
  // no longer opens.
  std::optional<std::unique_ptr<SoundDecoder>> reopenToPlay(SoundHandle h);
  Channel* find(SoundHandle h);  // nullptr for 0 and unknown handles; needs `mu_`
  // The length of a file whose header does not tell, counted once for each version of it.
  double countedLength(const std::filesystem::path& file);

  // A counted length, with the size and time of the file it was counted on.
  struct CountedLength {
    uintmax_t bytes = 0;
    std::filesystem::file_time_type written;
    double seconds = 0;
  };
  std::unordered_map<std::string, CountedLength> counted_;  // by file; needs `mu_`

  uint64_t issued_ = 0;  // handles issued so far
  bool output_ = false;
  bool closed_ = false;
};

}  // namespace plat
