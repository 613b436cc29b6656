// Sampled sounds (wav, ogg, opus, flac, mp1/2/3 and whatever else libsndfile reads) as a decoder.
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/openal/sound_decoder.h"

namespace plat {
namespace {

// A channel's share of the left and the right speaker.
struct StereoShare {
  float left = 0, right = 0;
};

constexpr float kHalfPower = 0.70710678f;  // -3 dB: on both speakers about as loud as on one
constexpr float kQuarterPower = 0.5f;      // -6 dB

// Where a channel of a given place is heard. Front sides go to their speaker; surround, rear
// and top sides to theirs a little softer; centres to both. The low-frequency channel is mixed
// in low on both sides rather than dropped: some games put more than rumble there. Of
// first-order ambisonics, W (all around) is a centre and Y (left minus right) a side
// difference; X (front-back) and Z (up-down) say nothing about left and right and are not heard.
StereoShare shareOf(int place) {
  switch (place) {
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
      return {1, 0};
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
      return {0, 1};
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT:
      return {kHalfPower, 0};
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT:
      return {0, kHalfPower};
    case SF_CHANNEL_MAP_REAR_CENTER:
    case SF_CHANNEL_MAP_TOP_REAR_CENTER:
    case SF_CHANNEL_MAP_LFE:
      return {kQuarterPower, kQuarterPower};
    case SF_CHANNEL_MAP_AMBISONIC_B_Y:
      return {kHalfPower, -kHalfPower};
    case SF_CHANNEL_MAP_AMBISONIC_B_X:
    case SF_CHANNEL_MAP_AMBISONIC_B_Z:
      return {0, 0};
    default:  // mono, the centres, and a place nobody knows: heard on both sides
      return {kHalfPower, kHalfPower};
  }
}

// The places of a file's channels when the file does not say: the order its format defines.
// Vorbis and Opus (their mapping family 1) put the centre between left and right and the
// low-frequency channel last; WAV, FLAC and the rest follow the WAVE speaker order (front
// left, front right, centre, LFE, then the surrounds). Beyond eight channels no format says.
namespace speakerplace {
constexpr int L = SF_CHANNEL_MAP_FRONT_LEFT, R = SF_CHANNEL_MAP_FRONT_RIGHT,
              C = SF_CHANNEL_MAP_FRONT_CENTER, LFE = SF_CHANNEL_MAP_LFE,
              RL = SF_CHANNEL_MAP_REAR_LEFT, RR = SF_CHANNEL_MAP_REAR_RIGHT,
              RC = SF_CHANNEL_MAP_REAR_CENTER, SL = SF_CHANNEL_MAP_SIDE_LEFT,
              SR = SF_CHANNEL_MAP_SIDE_RIGHT, M = SF_CHANNEL_MAP_MONO;
using Row = std::array<int, 8>;
constexpr std::array<Row, 8> kVorbisOrder = {{
    {M},
    {L, R},
    {L, C, R},
    {L, R, RL, RR},
    {L, C, R, RL, RR},
    {L, C, R, RL, RR, LFE},
    {L, C, R, SL, SR, RC, LFE},
    {L, C, R, SL, SR, RL, RR, LFE},
}};
constexpr std::array<Row, 8> kWaveOrder = {{
    {M},
    {L, R},
    {L, R, C},
    {L, R, RL, RR},
    {L, R, C, RL, RR},
    {L, R, C, LFE, RL, RR},
    {L, R, C, LFE, RC, SL, SR},
    {L, R, C, LFE, RL, RR, SL, SR},
}};
}  // namespace speakerplace

std::vector<int> defaultPlaces(const SF_INFO& info) {
  const int sub = info.format & SF_FORMAT_SUBMASK;
  const bool vorbisOrder = sub == SF_FORMAT_VORBIS || sub == SF_FORMAT_OPUS;
  std::vector<int> places(static_cast<size_t>(info.channels), SF_CHANNEL_MAP_INVALID);
  if (info.channels <= 8) {
    const auto& row = (vorbisOrder ? speakerplace::kVorbisOrder
                                   : speakerplace::kWaveOrder)[size_t(info.channels) - 1];
    std::copy_n(row.begin(), info.channels, places.begin());
  }
  return places;
}

// The places the file gives its channels, else those of its format. A B-format WAVE file
// (".amb") names no places but its kind: its channels are W, X, Y, Z in this order (with Z left
// out of a horizontal one), and those of higher orders after them, which like X and Z tell
// where a sound is rather than what it is, so they are not heard either.
std::vector<int> placesOf(SNDFILE* file, const SF_INFO& info) {
  if (sf_command(file, SFC_WAVEX_GET_AMBISONIC, nullptr, 0) == SF_AMBISONIC_B_FORMAT) {
    std::vector<int> places(static_cast<size_t>(info.channels), SF_CHANNEL_MAP_AMBISONIC_B_Z);
    const int first[] = {SF_CHANNEL_MAP_AMBISONIC_B_W, SF_CHANNEL_MAP_AMBISONIC_B_X,
                         SF_CHANNEL_MAP_AMBISONIC_B_Y};
    std::copy_n(first, std::min<size_t>(places.size(), 3), places.begin());
    return places;
  }
  std::vector<int> places(static_cast<size_t>(info.channels), SF_CHANNEL_MAP_INVALID);
  const bool given = sf_command(file, SFC_GET_CHANNEL_MAP_INFO, places.data(),
                                static_cast<int>(places.size() * sizeof(int))) == SF_TRUE &&
                     std::none_of(places.begin(), places.end(), [](int p) {
                       return p <= SF_CHANNEL_MAP_INVALID || p >= SF_CHANNEL_MAP_MAX;
                     });
  return given ? places : defaultPlaces(info);
}

// The down-mix of a file with more than two channels: each channel's share of left and right,
// scaled so that every channel at full scale at once still gives at most full scale a side.
std::vector<StereoShare> downmixOf(SNDFILE* file, const SF_INFO& info) {
  std::vector<StereoShare> mix;
  float left = 0, right = 0;
  for (int place : placesOf(file, info)) {
    mix.push_back(shareOf(place));
    left += std::fabs(mix.back().left);
    right += std::fabs(mix.back().right);
  }
  const float loudest = std::max(left, right);
  if (loudest > 1)
    for (StereoShare& s : mix) s = {s.left / loudest, s.right / loudest};
  return mix;
}

// More frames than any codec packs into a byte (FLAC's densest frame, 65535 samples of one
// value, takes a dozen bytes). A count beyond this for the file's size is no count: libsndfile
// gives the largest count it has (SF_COUNT_MAX) for an Ogg stream whose last page is missing,
// as it reads the length from that page, and a broken header may claim anything.
constexpr uintmax_t kMostFramesPerByte = 65536;

bool framesFit(sf_count_t frames, uintmax_t bytes) {
  return frames >= 0 && static_cast<uintmax_t>(frames) / kMostFramesPerByte <= bytes;
}

class SndfileDecoder final : public SoundDecoder {
 public:
  SndfileDecoder(SNDFILE* file, const SF_INFO& info, bool framesKnown)
      : file_(file),
        info_(info),
        mix_(info.channels > 2 ? downmixOf(file, info) : decltype(mix_){}),
        framesKnown_(framesKnown) {}
  ~SndfileDecoder() override { park(); }

  float rate() const override { return static_cast<float>(info_.samplerate); }
  double length() const override {
    if (!framesKnown_) return kUnknownLength;
    return static_cast<double>(info_.frames) / static_cast<double>(info_.samplerate);
  }

  size_t read(float* out, size_t frames) override {
    size_t filled = 0;
    bool rewound = false;
    while (filled < frames && file_) {
      size_t n = readraw(out + filled * 2, frames - filled);
      filled += n;
      if (n > 0) {
        rewound = false;
        continue;
      }
      // The pass is over: nothing reads the file again until the sound is played anew. A pass
      // that gives nothing right after a rewind is an empty file: looping it would spin.
      if (!looping_ || rewound) {
        park();
        break;
      }
      rewind();
      rewound = true;
    }
    return filled;
  }

  void rewind() override {
    if (file_) sf_seek(file_, 0, SEEK_SET);
  }
  void setLooping(bool on) override { looping_ = on; }

  void park() override {
    if (file_) sf_close(file_);
    file_ = nullptr;
  }
  bool parked() const override { return file_ == nullptr; }

 private:
  // Everything is heard as stereo: a stereo file as it is, a mono file on both speakers at its
  // full level (as it was recorded), a file with more channels mixed down by where each of its
  // channels belongs.
  size_t readraw(float* out, size_t frames) {
    if (info_.channels == 2) return static_cast<size_t>(sf_readf_float(file_, out, frames));
    const auto channels = static_cast<size_t>(info_.channels);
    wide_.resize(frames * channels);
    auto n = static_cast<size_t>(sf_readf_float(file_, wide_.data(), frames));
    for (size_t i = 0; i < n; ++i) {
      const float* in = &wide_[i * channels];
      if (channels == 1) {
        out[2 * i] = out[2 * i + 1] = in[0];
        continue;
      }
      float left = 0, right = 0;
      for (size_t c = 0; c < channels; ++c) {
        left += mix_[c].left * in[c];
        right += mix_[c].right * in[c];
      }
      out[2 * i] = left;
      out[2 * i + 1] = right;
    }
    return n;
  }

  SNDFILE* file_;
  SF_INFO info_;
  std::vector<StereoShare> mix_;  // empty for mono and stereo
  bool framesKnown_;
  bool looping_ = false;
  std::vector<float> wide_;
};

}  // namespace

std::unique_ptr<SoundDecoder> openSampledSound(const std::filesystem::path& file,
                                               const LogFn& log) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    if (log) log("sound: cannot open " + file.string() + ": " + sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(sf);
    if (log) log("sound: no playable audio in " + file.string());
    return nullptr;
  }
  std::error_code sizeError;
  const uintmax_t bytes = std::filesystem::file_size(file, sizeError);
  return std::make_unique<SndfileDecoder>(sf, info, !sizeError && framesFit(info.frames, bytes));
}

double countSampledLength(const std::filesystem::path& file, const LogFn& log) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    if (log) log("sound: cannot open " + file.string() + ": " + sf_strerror(nullptr));
    return 0;
  }
  // The same reads that play it, so the count is what is heard: a cut stream ends with its last
  // whole page.
  constexpr sf_count_t kPiece = 8192;
  std::vector<float> piece(static_cast<size_t>(kPiece) * static_cast<size_t>(info.channels));
  sf_count_t frames = 0;
  for (sf_count_t n; info.channels > 0 && (n = sf_readf_float(sf, piece.data(), kPiece)) > 0;)
    frames += n;
  sf_close(sf);
  return info.samplerate > 0 ? static_cast<double>(frames) / info.samplerate : 0.0;
}

}  // namespace plat
