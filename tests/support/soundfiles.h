// Tiny sound files made in code for the sound tests: tones through libsndfile and a minimal
// four-channel MOD. Beside them, a look at the files the process holds open.
#pragma once

#include <filesystem>
#include <vector>

namespace testing_support {

struct ToneShape {
  int rate = 22050;
  int channels = 1;
  double seconds = 1.0;
  double frequency = 441.0;
  double amplitude = 0.5;
  int format = 0;  // libsndfile format; 0 = 16-bit WAV
  // One tone per channel, in the file's order: when given, the file has this many channels
  // (`channels` is not read) and channel c carries a sine of toneOf[c] Hz.
  std::vector<double> toneOf;
  // Where each channel belongs (SF_CHANNEL_MAP_...), written into the file where its format
  // keeps it (WAVEX, CAF); empty: none written.
  std::vector<int> channelMap;
};

// Writes a sine tone; false when libsndfile cannot write that format here.
bool writeTone(const std::filesystem::path& file, const ToneShape& shape);

// Cuts an Ogg file short, as an interrupted copy leaves it: by its last page (the file ends
// where that page began) when `bytes` is 0, else by that many bytes from its end. False when
// the file has no page to cut or is not longer than `bytes`.
bool cutOggEnd(const std::filesystem::path& file, size_t bytes = 0);

// A ProTracker MOD with `orders` orders of 64 rows (7.68 s each at the default speed and
// tempo), each starting a looped square-wave note on channel 1.
void writeMod(const std::filesystem::path& file, int orders);

// The amplitude of a sine of `frequency` Hz in one channel of interleaved samples (`channels`
// per frame, `rate` frames a second), by the Goertzel filter over all the frames given: a tone
// of amplitude a gives about a when the stretch holds many of its periods, other tones little.
double toneLevel(const std::vector<float>& samples, int channels, int channel, double frequency,
                 int rate);

// The file handles the process holds open (the entries of /proc/self/fd, less the one that
// reads them).
int openFileHandles();
// How many of them are open on `file`.
int openHandlesOn(const std::filesystem::path& file);

}  // namespace testing_support
