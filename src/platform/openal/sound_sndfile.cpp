// Sampled sounds (wav, ogg, flac, mp1/2/3 and whatever else libsndfile reads) as a decoder.
#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "platform/openal/sound_decoder.h"

namespace plat {
namespace {

class SndfileDecoder final : public SoundDecoder {
 public:
  SndfileDecoder(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}
  ~SndfileDecoder() override { sf_close(file_); }

  float rate() const override { return static_cast<float>(info_.samplerate); }
  double length() const override {
    return static_cast<double>(info_.frames) / static_cast<double>(info_.samplerate);
  }

  size_t read(float* out, size_t frames) override {
    size_t filled = 0;
    bool rewound = false;
    while (filled < frames) {
      size_t n = readraw(out + filled * 2, frames - filled);
      filled += n;
      if (n > 0) {
        rewound = false;
        continue;
      }
      // A pass that gives nothing right after a rewind is an empty file: looping it would spin.
      if (!looping_ || rewound) break;
      rewind();
      rewound = true;
    }
    return filled;
  }

  void rewind() override { sf_seek(file_, 0, SEEK_SET); }
  void setLooping(bool on) override { looping_ = on; }

 private:
  // Everything is heard as stereo: a mono file on both speakers at its full level (as it was
  // recorded), a file with more channels through its first two.
  size_t readraw(float* out, size_t frames) {
    if (info_.channels == 2) return static_cast<size_t>(sf_readf_float(file_, out, frames));
    wide_.resize(frames * info_.channels);
    auto n = static_cast<size_t>(sf_readf_float(file_, wide_.data(), frames));
    const int right = info_.channels == 1 ? 0 : 1;
    for (size_t i = 0; i < n; ++i) {
      out[2 * i] = wide_[i * info_.channels];
      out[2 * i + 1] = wide_[i * info_.channels + right];
    }
    return n;
  }

  SNDFILE* file_;
  SF_INFO info_;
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
  return std::make_unique<SndfileDecoder>(sf, info);
}

}  // namespace plat
