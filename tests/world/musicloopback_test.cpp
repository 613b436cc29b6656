// The music slots heard through OpenAL Soft's loopback device: the tick's cross-fade really
// moves the two pieces' loudness over its ticks, and a module loaded to start at an order
// sounds from there.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/registry.h"
#include "platform/openal/sound_openal.h"
#include "support/enginefixture.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"
#include "world/audio.h"
#include "world/music.h"

namespace {

constexpr int kRate = 44100;

// The strength of one frequency in the left channel (Goertzel).
double strength(const std::vector<float>& stereo, double frequency) {
  const double w = 2 * std::numbers::pi * frequency / kRate;
  double s1 = 0, s2 = 0;
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    const double s0 = stereo[2 * i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / frames;
}

class MusicLoopback : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::OpenALSound::Options options;
    options.loopback = true;
    options.refillThread = false;
    sound = std::make_unique<plat::OpenALSound>(nullptr, options);
    if (!sound->init()) GTEST_SKIP() << "OpenAL Soft has no loopback device here";
    plat::services().sound = sound.get();
    s().tempfolder = dir.path().string();
    std::filesystem::create_directories(dir / "music");
    tune("low", 441);
    tune("high", 1102.5);
  }
  void TearDown() override {
    EngineTest::TearDown();
    sound.reset();
  }
  void tune(const std::string& name, double frequency) {
    testing_support::ToneShape shape;
    shape.rate = kRate;
    shape.seconds = 2.0;
    shape.frequency = frequency;
    ASSERT_TRUE(testing_support::writeTone(dir / "music" / (name + ".wav"), shape));
    const int32_t k = ++s().musicpoolcount;
    s().musicstore.name[k] = name;
    s().musicstore.endung[k] = "wav";
  }
  // A tenth of a second of output, refilled as a device would ask for it.
  std::vector<float> listen() {
    std::vector<float> out(kRate / 10 * 2);
    for (size_t done = 0; done < out.size() / 2; done += 1024) {
      const int n = int(std::min<size_t>(1024, out.size() / 2 - done));
      sound->refill();
      sound->render(out.data() + 2 * done, n);
    }
    return out;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) eng::musicvolumeandfade();
  }

  testing_support::TempDir dir;
  std::unique_ptr<plat::OpenALSound> sound;
};

TEST_F(MusicLoopback, TheCrossFadeMovesTheLoudnessFromOnePieceToTheOther) {
  eng::startmusic("low", 0, false);
  ticks(50);  // faded in
  listen();
  const std::vector<float> before = listen();
  eng::startmusic("high", 0, false);
  ticks(25);  // half way
  listen();   // what was mixed before the change may still be on its way
  const std::vector<float> half = listen();
  ticks(25);
  listen();
  const std::vector<float> after = listen();

  const double lowfull = strength(before, 441);
  ASSERT_GT(lowfull, 0.05);
  EXPECT_LT(strength(before, 1102.5), lowfull * 0.05);
  EXPECT_NEAR(strength(half, 441), lowfull / 2, lowfull * 0.1);
  EXPECT_NEAR(strength(half, 1102.5), lowfull / 2, lowfull * 0.1);
  EXPECT_LT(strength(after, 441), lowfull * 0.05) << "the old piece is silent and stopped";
  EXPECT_NEAR(strength(after, 1102.5), lowfull, lowfull * 0.1);
}

TEST_F(MusicLoopback, AModuleStartsAtTheOrderGiven) {
  testing_support::writeMod(dir / "music" / "song.mod", 4);
  const int32_t k = ++s().musicpoolcount;
  s().musicstore.name[k] = "song";
  s().musicstore.endung[k] = "mod";
  eng::startmusic("song", 3, false);
  ticks(50);
  const uint32_t h = s().musicmodules[2];
  ASSERT_TRUE(sound->state(h).has_value());
  EXPECT_EQ(sound->state(h)->order, 3);
  listen();
  double peak = 0;
  for (float v : listen()) peak = std::max(peak, double(std::fabs(v)));
  EXPECT_GT(peak, 0.05) << "it sounds from there";
}

}  // namespace
