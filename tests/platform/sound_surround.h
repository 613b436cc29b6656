// Surround files for the sound tests: every channel carries a tone of its own, and the case says
// where a listener on two speakers should hear each one. Shared by the decoder's tests and the
// OpenAL layer's, which hear the same files through the whole output.
#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/soundfiles.h"

namespace surroundcases {

// Shares of a channel on the left and right speaker, before the down-mix scales them all so
// that every channel at full scale at once still fits: a front side on its speaker, a surround
// side on its own at -3 dB, a centre on both at -3 dB, the low-frequency channel on both at
// -6 dB, a channel of no known place on both like a centre.
struct Share {
  double left, right;
};
inline constexpr double kHalfPower = 0.70710678;
inline constexpr Share kFrontLeft{1, 0}, kFrontRight{0, 1}, kCentre{kHalfPower, kHalfPower},
    kLow{0.5, 0.5}, kBackLeft{kHalfPower, 0}, kBackRight{0, kHalfPower};

struct ToneChannel {
  const char* place;  // for the messages
  double frequency;
  Share share;
};

// One tone per place, whatever the channel's number in the file; the low-frequency channel's is
// low, as codecs keep only the low end of that channel.
inline const ToneChannel kL{"front left", 330, kFrontLeft}, kR{"front right", 550, kFrontRight},
    kC{"centre", 770, kCentre}, kLfe{"LFE", 80, kLow}, kLs{"surround left", 990, kBackLeft},
    kRs{"surround right", 1210, kBackRight}, kSl{"side left", 1430, kBackLeft},
    kSr{"side right", 1650, kBackRight}, kBc{"back centre", 1870, kLow};

struct SurroundCase {
  std::string name;
  int format;  // libsndfile's
  int rate;
  std::vector<ToneChannel> channels;  // in the file's order
  std::vector<int> map;               // written into the file where its format keeps one
  double tolerance;                   // of a level, relative: lossy codecs come near, no more
};

inline const int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
inline const int kWavex = SF_FORMAT_WAVEX | SF_FORMAT_PCM_16;
inline const int kFlac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
inline const int kVorbis = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
inline const int kOpus = SF_FORMAT_OGG | SF_FORMAT_OPUS;
inline const int kCaf = SF_FORMAT_CAF | SF_FORMAT_PCM_16;

// How near a level comes to what it should be: lossless formats to the rounding of 16 bits;
// Vorbis and Opus within a few percent, but libvorbis gives the low-frequency channel's 80 Hz
// some 20 % more (ffmpeg's decoder hears the same), so that channel of a lossy file is judged
// more loosely.
inline constexpr double kLossless = 0.02, kLossy = 0.05, kLossyLow = 0.3;

// 5.1 in the four formats games ship it in, each in its format's own channel order.
inline std::vector<SurroundCase> fivePointOne() {
  return {
      {"Wav", kWav, 48000, {kL, kR, kC, kLfe, kLs, kRs}, {}, kLossless},
      {"Flac", kFlac, 48000, {kL, kR, kC, kLfe, kLs, kRs}, {}, kLossless},
      {"Vorbis", kVorbis, 48000, {kL, kC, kR, kLs, kRs, kLfe}, {}, kLossy},
      {"Opus", kOpus, 48000, {kL, kC, kR, kLs, kRs, kLfe}, {}, kLossy},
  };
}

// How loud channel c's tone should come out on a side (0 left, 1 right) when every channel
// carries its tone at `amplitude`.
inline double expectedLevel(const SurroundCase& c, size_t channel, int side, double amplitude) {
  double left = 0, right = 0;
  for (const ToneChannel& t : c.channels) {
    left += std::fabs(t.share.left);
    right += std::fabs(t.share.right);
  }
  const double scale = std::max({left, right, 1.0});
  const Share& s = c.channels[channel].share;
  return amplitude * (side == 0 ? s.left : s.right) / scale;
}

inline double toleranceOf(const SurroundCase& c, size_t channel) {
  const bool low = c.channels[channel].frequency == kLfe.frequency;
  return c.tolerance == kLossy && low ? kLossyLow : c.tolerance;
}

inline bool writeSurround(const std::filesystem::path& file, const SurroundCase& c,
                          double amplitude, double seconds = 1.0) {
  testing_support::ToneShape shape;
  shape.rate = c.rate;
  shape.seconds = seconds;
  shape.amplitude = amplitude;
  shape.format = c.format;
  for (const ToneChannel& t : c.channels) shape.toneOf.push_back(t.frequency);
  shape.channelMap = c.map;
  return testing_support::writeTone(file, shape);
}

inline std::string extensionOf(int format) {
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_FLAC:
      return ".flac";
    case SF_FORMAT_CAF:
      return ".caf";
    case SF_FORMAT_OGG:
      return (format & SF_FORMAT_SUBMASK) == SF_FORMAT_OPUS ? ".opus" : ".ogg";
    default:
      return ".wav";
  }
}

// GoogleTest names a failing case by this, not by a dump of its bytes.
inline void PrintTo(const SurroundCase& c, std::ostream* os) { *os << c.name; }

}  // namespace surroundcases
