// Tiny sound files made in code for the sound tests: tones through libsndfile and a minimal
// four-channel MOD.
#pragma once

#include <filesystem>

namespace testing_support {

struct ToneShape {
  int rate = 22050;
  int channels = 1;
  double seconds = 1.0;
  double frequency = 441.0;
  double amplitude = 0.5;
  int format = 0;  // libsndfile format; 0 = 16-bit WAV
};

// Writes a sine tone; false when libsndfile cannot write that format here.
bool writeTone(const std::filesystem::path& file, const ToneShape& shape);

// A ProTracker MOD with `orders` orders of 64 rows (7.68 s each at the default speed and
// tempo), each starting a looped square-wave note on channel 1.
void writeMod(const std::filesystem::path& file, int orders);

}  // namespace testing_support
