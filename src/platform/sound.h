// The sound library as the engine sees it: streams and tracker modules behind 32-bit handles.
// The engine stores handles unchecked and calls on them whatever happened when they were made,
// so every operation here must be harmless on 0, on a freed handle and on one never issued.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/log.h"

namespace plat {

// 0 is "no sound". Handles count up from 1 and are never issued twice in one run.
using SoundHandle = uint32_t;

class SoundSystem {
 public:
  virtual ~SoundSystem() = default;

  // Opens the output device. Without one the layer keeps working silently; the result only
  // tells whether sound will be heard.
  virtual bool init() = 0;
  // Stops every channel and the output (the first half of an orderly close).
  virtual void stopAll() = 0;
  // Frees every handle and closes the device; later calls do nothing and create gives 0.
  virtual void shutdown() = 0;
  // All output holds where it is, and goes on from there on resume (the built-in menu).
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;

  // A sampled sound (wav, ogg, opus, flac, mp1/2/3); 0 when the file cannot be opened. A file
  // of more than two channels is heard mixed down to stereo. The stream holds its file only
  // while it sounds and opens it again at each play, so the file stays where it is for as long
  // as the handle lives; a play that finds it gone logs a line and leaves the handle stopped.
  virtual SoundHandle createStream(const std::filesystem::path& file) = 0;
  // A tracker module (it, xm, s3m, mod, mo3, umx), looping; 0 when it cannot be loaded.
  // `surround` is the load flag the music command passes; it changes nothing audible here.
  virtual SoundHandle loadModule(const std::filesystem::path& file, bool surround) = 0;
  // Streams and modules alike; 0 and freed handles are ignored.
  virtual void free(SoundHandle h) = 0;

  // From the start, or from the order set since the module last played; restarts a playing one.
  virtual void play(SoundHandle h) = 0;
  // Stops; the handle stays valid and can play again.
  virtual void stop(SoundHandle h) = 0;
  // Started and neither stopped nor played to its end (a looping one plays until stopped);
  // false for 0 and freed handles.
  virtual bool playing(SoundHandle h) = 0;
  virtual void setLooping(SoundHandle h, bool on) = 0;

  // The handle's own sample rate (a module's is the mixing rate); 0 for no handle.
  virtual float ownRate(SoundHandle h) = 0;
  // Playback rate in samples per second, effective at once; 0 means the handle's own rate.
  // A negative or non-finite rate is ignored.
  virtual void setRate(SoundHandle h, float rate) = 0;
  // 0..1; values outside are clamped, so the gain is never negative.
  virtual void setVolume(SoundHandle h, float volume) = 0;
  // Modules only: go on from the start of this order (at the next play when stopped).
  // An order the module does not have is ignored.
  virtual void setOrder(SoundHandle h, int order) = 0;
  // Duration in seconds at the handle's own rate; 0 for no handle. A file whose header tells
  // no length it could hold (an Ogg stream missing its last page) is decoded through to its
  // end the first time this is asked, to count what it really plays.
  virtual double length(SoundHandle h) = 0;
};

// Keeps every handle's state and makes no sound.
std::unique_ptr<SoundSystem> makeNullSoundSystem(LogFn log);

}  // namespace plat
