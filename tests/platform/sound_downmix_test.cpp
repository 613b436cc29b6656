// Sampled sounds of more than two channels are heard whole on two speakers: the decoder mixes
// each channel to the side it belongs to, by the map the file gives or else by its format's own
// channel order, scaled so that nothing clips. Mono and stereo pass exactly as they are.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/openal/sound_decoder.h"
#include "sound_surround.h"
#include "support/casename.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"

namespace {

using namespace surroundcases;
using testing_support::TempDir;
using testing_support::toneLevel;
using testing_support::ToneShape;

// Every frame the decoder gives for a file, as interleaved stereo.
std::vector<float> decodedStereo(const std::filesystem::path& file) {
  std::vector<float> out;
  auto decoder = plat::openSampledSound(file, nullptr);
  if (!decoder) return out;
  std::vector<float> piece(2 * 4096);
  while (size_t n = decoder->read(piece.data(), 4096))
    out.insert(out.end(), piece.begin(), piece.begin() + long(2 * n));
  return out;
}

// Every frame of a file as libsndfile reads it, channels interleaved.
std::vector<float> rawSamples(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) return {};
  std::vector<float> out(size_t(info.frames) * size_t(info.channels));
  sf_readf_float(sf, out.data(), info.frames);
  sf_close(sf);
  return out;
}

std::vector<SurroundCase> downmixCases() {
  std::vector<SurroundCase> cases = fivePointOne();
  std::vector<ToneChannel> ten;
  for (int k = 1; k <= 10; ++k)
    ten.push_back({"channel of no known place", 200.0 + 170.0 * k, kCentre});
  const int l = SF_CHANNEL_MAP_LEFT, r = SF_CHANNEL_MAP_RIGHT, c = SF_CHANNEL_MAP_CENTER,
            rc = SF_CHANNEL_MAP_REAR_CENTER;
  std::vector<SurroundCase> more = {
      // Three channels: Vorbis puts the centre between the sides, FLAC after them.
      {"Vorbis 3.0", kVorbis, 48000, {kL, kC, kR}, {}, kLossy},
      {"Flac 3.0", kFlac, 48000, {kL, kR, kC}, {}, kLossless},
      {"Wav quadro", kWav, 48000, {kL, kR, kLs, kRs}, {}, kLossless},
      // The file's own map wins over the format's order, which would put these centres on one
      // side each.
      {"Wavex mapped centres", kWavex, 48000, {kL, kR, kC, kBc}, {l, r, c, rc}, kLossless},
      {"Caf mapped centre first", kCaf, 48000, {kC, kL, kR, kBc}, {c, l, r, rc}, kLossless},
      {"Flac 6.1", kFlac, 48000, {kL, kR, kC, kLfe, kBc, kSl, kSr}, {}, kLossless},
      {"Vorbis 6.1", kVorbis, 48000, {kL, kC, kR, kSl, kSr, kBc, kLfe}, {}, kLossy},
      {"Flac 7.1", kFlac, 48000, {kL, kR, kC, kLfe, kLs, kRs, kSl, kSr}, {}, kLossless},
      {"Vorbis 7.1", kVorbis, 48000, {kL, kC, kR, kSl, kSr, kLs, kRs, kLfe}, {}, kLossy},
      // Beyond eight channels no format says where they belong: each is heard on both sides.
      {"Wav ten channels", kWav, 48000, ten, {}, kLossless},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

class SoundDownmix : public ::testing::TestWithParam<SurroundCase> {};

// Each channel's tone comes out on the side or sides its place gives it, at its share of the
// scaled mix, and nowhere else.
TEST_P(SoundDownmix, EachToneOnItsOwnSide) {
  const SurroundCase& c = GetParam();
  TempDir dir;
  const auto file = dir / ("surround" + extensionOf(c.format));
  const double amplitude = 0.5;
  ASSERT_TRUE(writeSurround(file, c, amplitude)) << "libsndfile does not write this here";
  std::vector<float> out = decodedStereo(file);
  ASSERT_EQ(out.size(), size_t(2 * c.rate)) << "one second of stereo";
  // The middle of the second: lossy codecs settle in at the start and fade at the end.
  out = std::vector<float>(out.begin() + 2 * c.rate / 10, out.begin() + 2 * c.rate * 9 / 10);
  for (size_t ch = 0; ch < c.channels.size(); ++ch) {
    for (int side : {0, 1}) {
      const double want = expectedLevel(c, ch, side, amplitude);
      const double got = toneLevel(out, 2, side, c.channels[ch].frequency, c.rate);
      const char* sidename = side == 0 ? "left" : "right";
      if (want == 0)
        EXPECT_LT(got, 0.01) << c.channels[ch].place << " (channel " << ch << ") on the "
                             << sidename;
      else
        EXPECT_NEAR(got, want, want * toleranceOf(c, ch) + 0.002)
            << c.channels[ch].place << " (channel " << ch << ") on the " << sidename;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundDownmix, ::testing::ValuesIn(downmixCases()),
                         testing_support::NameFrom<&SurroundCase::name>{});

// A mono or stereo file is heard exactly as libsndfile reads it: nothing mixed, nothing scaled.
TEST(SoundDownmixPassing, MonoAndStereoSampleForSample) {
  struct Case {
    int channels, format;
  } cases[] = {
      {1, SF_FORMAT_WAV | SF_FORMAT_PCM_16}, {2, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {1, SF_FORMAT_WAV | SF_FORMAT_FLOAT},  {2, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
      {2, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
  };
  TempDir dir;
  for (const Case& c : cases) {
    ToneShape shape;
    shape.toneOf = c.channels == 1 ? std::vector<double>{441} : std::vector<double>{441, 662};
    shape.amplitude = 0.9;
    shape.format = c.format;
    const auto file = dir / ("plain" + extensionOf(c.format));
    ASSERT_TRUE(testing_support::writeTone(file, shape));
    const std::vector<float> raw = rawSamples(file);
    const std::vector<float> out = decodedStereo(file);
    ASSERT_EQ(out.size(), raw.size() * size_t(3 - c.channels)) << c.channels << " " << c.format;
    if (c.channels == 2) {
      EXPECT_TRUE(out == raw) << "stereo changed, format " << c.format;
      continue;
    }
    size_t differ = 0;
    for (size_t i = 0; i < raw.size(); ++i)
      differ += out[2 * i] != raw[i] || out[2 * i + 1] != raw[i];
    EXPECT_EQ(differ, 0u) << "mono frames not on both sides as they are, format " << c.format;
  }
}

// The same full-scale wave on every channel at once is the loudest a file can be: it reaches
// full scale on the louder side and not beyond, for every channel count.
TEST(SoundDownmixPassing, EveryChannelAtFullScaleStaysInRange) {
  TempDir dir;
  for (int channels : {3, 4, 5, 6, 7, 8, 10}) {
    ToneShape shape;
    shape.rate = 8000;
    shape.toneOf.assign(size_t(channels), 100.0);  // in phase, peaks of exactly 1 at 1/400 s
    shape.amplitude = 1.0;
    shape.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    ASSERT_TRUE(testing_support::writeTone(dir / "full.wav", shape));
    const std::vector<float> out = decodedStereo(dir / "full.wav");
    ASSERT_FALSE(out.empty());
    float peak[2] = {0, 0};
    for (size_t i = 0; i < out.size(); ++i) peak[i % 2] = std::max(peak[i % 2], std::fabs(out[i]));
    EXPECT_LE(peak[0], 1.0f + 1e-6f) << channels << " channels";
    EXPECT_LE(peak[1], 1.0f + 1e-6f) << channels << " channels";
    EXPECT_GE(std::max(peak[0], peak[1]), 0.999f) << channels << " channels: softer than need be";
  }
}

// ---- Ambisonics -----------------------------------------------------------------------------

// A first-order B-format file of one source straight to one side, as B-format is written
// (W at -3 dB, Y positive to the left). X (front-back) and Z (up-down) carry tones of their own,
// which are no part of left and right.
struct AmbisonicCase {
  std::string name;
  int format;      // libsndfile's
  bool wavexKind;  // the file says B-format by its kind (".amb"), else by a channel map
  int channels;    // 4, or 3 for a horizontal file (no Z)
  double side;     // +1 the source is on the left, -1 on the right
};

void PrintTo(const AmbisonicCase& c, std::ostream* os) { *os << c.name; }

constexpr double kSourceHz = 660, kFrontBackHz = 1100, kUpDownHz = 1540;

bool writeBFormat(const std::filesystem::path& file, const AmbisonicCase& c, double amplitude) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = c.channels;
  info.format = c.format;
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sf) return false;
  bool ok = true;
  if (c.wavexKind) {
    ok = sf_command(sf, SFC_WAVEX_SET_AMBISONIC, nullptr, SF_AMBISONIC_B_FORMAT) ==
         SF_AMBISONIC_B_FORMAT;
  } else {
    int map[] = {SF_CHANNEL_MAP_AMBISONIC_B_W, SF_CHANNEL_MAP_AMBISONIC_B_X,
                 SF_CHANNEL_MAP_AMBISONIC_B_Y, SF_CHANNEL_MAP_AMBISONIC_B_Z};
    ok = sf_command(sf, SFC_SET_CHANNEL_MAP_INFO, map, int(sizeof(int)) * c.channels) == SF_TRUE;
  }
  std::vector<float> data;
  for (int i = 0; i < info.samplerate; ++i) {
    const double t = double(i) / info.samplerate;
    const auto tone = [&](double hz) {
      return amplitude * std::sin(2 * std::numbers::pi * hz * t);
    };
    const double w = kHalfPower * tone(kSourceHz), x = tone(kFrontBackHz),
                 y = c.side * tone(kSourceHz), z = tone(kUpDownHz);
    for (double v : {w, x, y, z}) data.push_back(float(v));
    if (c.channels == 3) data.pop_back();
  }
  ok = ok && sf_writef_float(sf, data.data(), info.samplerate) == info.samplerate;
  return sf_close(sf) == 0 && ok;
}

class SoundAmbisonic : public ::testing::TestWithParam<AmbisonicCase> {};

// W and Y go to both sides, Y with opposite signs: W + Y on the source's side, W - Y on the
// other, all scaled so that W and Y at full scale fit (by 1 / (2 x 0.707)). The source is heard
// at 0.854 of its level on its own side and 0.146 on the other; X and Z are not heard.
TEST_P(SoundAmbisonic, ASourceOnOneSideIsHeardOnThatSide) {
  const AmbisonicCase& c = GetParam();
  TempDir dir;
  const auto file = dir / (c.format == kCaf ? "bformat.caf" : "bformat.amb");
  const double amplitude = 0.5;
  ASSERT_TRUE(writeBFormat(file, c, amplitude)) << "libsndfile does not write this here";
  const std::vector<float> out = decodedStereo(file);
  ASSERT_EQ(out.size(), size_t(2 * 48000));
  const int own = c.side > 0 ? 0 : 1;
  const double near = (kHalfPower * kHalfPower + kHalfPower) / (2 * kHalfPower),
               far = (kHalfPower - kHalfPower * kHalfPower) / (2 * kHalfPower);
  EXPECT_NEAR(toneLevel(out, 2, own, kSourceHz, 48000), amplitude * near, 0.01)
      << "the source's own side";
  EXPECT_NEAR(toneLevel(out, 2, 1 - own, kSourceHz, 48000), amplitude * far, 0.01)
      << "the other side";
  for (int side : {0, 1}) {
    EXPECT_LT(toneLevel(out, 2, side, kFrontBackHz, 48000), 0.005) << "X on side " << side;
    EXPECT_LT(toneLevel(out, 2, side, kUpDownHz, 48000), 0.005) << "Z on side " << side;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundAmbisonic,
                         ::testing::Values(AmbisonicCase{"AmbLeft", kWavex, true, 4, +1},
                                           AmbisonicCase{"AmbRight", kWavex, true, 4, -1},
                                           AmbisonicCase{"AmbHorizontalLeft", kWavex, true, 3, +1},
                                           AmbisonicCase{"CafMappedLeft", kCaf, false, 4, +1},
                                           AmbisonicCase{"CafMappedRight", kCaf, false, 4, -1}),
                         testing_support::NameFrom<&AmbisonicCase::name>{});

}  // namespace
