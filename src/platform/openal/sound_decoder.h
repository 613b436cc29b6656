// Decoders turn a sound file into interleaved stereo float samples for the mixer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/log.h"

namespace plat {

class SoundDecoder {
 public:
  virtual ~SoundDecoder() = default;

  // What length() gives when the file's header does not tell (countSampledLength then does).
  static constexpr double kUnknownLength = -1;

  virtual float rate() const = 0;  // samples per second the data is produced at
  // Seconds of one pass as the file states it; kUnknownLength when it states none that a file
  // of its size could hold.
  virtual double length() const = 0;
  // Fills up to `frames` stereo frames; fewer only at the end of a pass that does not loop.
  virtual size_t read(float* out, size_t frames) = 0;
  virtual void rewind() = 0;
  virtual void setLooping(bool on) = 0;
  // Moves to the start of an order; false when there is no such order (or no orders at all).
  virtual bool seekOrder(int order) { return false; }

  // A sampled sound holds its file only while it sounds: parked, it has let the file go and
  // reads nothing; to sound again it is opened anew (openSampledSound). A decoder that parks
  // itself does so at the end of a pass that does not loop. Modules keep their data in memory
  // and never park.
  virtual void park() {}
  virtual bool parked() const { return false; }
};

// Sampled sound through libsndfile; nullptr (and one log line) when the file does not open.
// Files of more than two channels are mixed down to stereo by where each channel belongs.
std::unique_ptr<SoundDecoder> openSampledSound(const std::filesystem::path& file, const LogFn& log);
// The seconds a sampled sound really plays, counted by decoding it through to its end; 0 when
// it does not open. It takes as long as decoding the file does (some milliseconds for each
// second of Opus), so it is for files whose header does not tell.
double countSampledLength(const std::filesystem::path& file, const LogFn& log);
// Tracker module through libopenmpt, rendered at `mixRate`; nullptr (and a log line) on failure.
std::unique_ptr<SoundDecoder> openModule(const std::filesystem::path& file, int mixRate,
                                         const LogFn& log);

}  // namespace plat
