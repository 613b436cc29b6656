// Sound through OpenAL Soft. Decoded audio goes to OpenAL in a few short buffers per playing
// handle; a thread of the layer tops them up every few milliseconds, so music keeps going
// while the main thread is busy with a long step.
#pragma once

#include <AL/alc.h>
#include <AL/alext.h>

#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

#include "platform/openal/sound_channels.h"

namespace plat {

// OpenAL's current context is the process's, so there is one of these at a time.
class OpenALSound final : public SoundChannels {
 public:
  struct Options {
    // Mix into memory through render() instead of a device (ALC_SOFT_loopback).
    bool loopback = false;
    // Refill from the layer's own thread; without it the owner calls refill().
    bool refillThread = true;
    // An output device by its OpenAL name; empty for the system's default.
    std::string device;
  };

  OpenALSound(LogFn log, Options options);
  ~OpenALSound() override;

  bool init() override;
  void shutdown() override;

  // Loopback only: mixes the next `frames` stereo float frames into `out`.
  void render(float* out, int frames);
  // One pass over every sounding handle: finished buffers are decoded anew and queued.
  void refill();
  // Whether OpenAL is really playing the handle right now (not only asked to).
  bool audible(SoundHandle h);

  static constexpr int kBuffers = 4;
  static constexpr int kBufferFrames = 4096;

 protected:
  bool openOutput() override;
  void closeOutput() override;
  void onRestart(Channel& ch) override;
  void onStop(Channel& ch) override;
  void onRate(Channel& ch) override;
  void onVolume(Channel& ch) override;
  void onPause() override;

 private:
  struct Voice {
    unsigned source = 0;
    std::vector<unsigned> spare;  // buffers not queued on the source
  };

  bool openDevice();
  int acquireVoice();
  void releaseVoice(Channel& ch);
  void takeBack(Voice& v, int which);
  void flush(Voice& v);
  void feed(Channel& ch);
  bool fill(Channel& ch, unsigned buffer);
  void refillLocked();
  void startThread();
  void stopThread();

  Options options_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
  std::vector<Voice> voices_;
  std::vector<int> freeVoices_;
  std::vector<float> scratch_;
  bool warnedSources_ = false;

  std::thread thread_;
  std::condition_variable wake_;
  bool quit_ = false;
};

}  // namespace plat
