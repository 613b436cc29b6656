// The OpenAL layer, heard through OpenAL Soft's loopback device: the test mixes the output
// itself and measures what a player would hear.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/openal/sound_openal.h"
#include "sound_surround.h"
#include "support/casename.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"

namespace {

using plat::OpenALSound;
using plat::SoundHandle;
using testing_support::openHandlesOn;
using testing_support::TempDir;
using testing_support::ToneShape;

constexpr int kRate = 44100;

// What came out of one channel over a stretch of rendered output.
struct Heard {
  double peak = 0;
  double frequency = 0;  // from the rising zero crossings
};

Heard measure(const std::vector<float>& stereo, int channel) {
  Heard h;
  int crossings = 0;
  size_t first = 0, last = 0;
  size_t frames = stereo.size() / 2;
  for (size_t i = 1; i < frames; ++i) {
    float prev = stereo[2 * (i - 1) + channel], cur = stereo[2 * i + channel];
    h.peak = std::max(h.peak, static_cast<double>(std::fabs(cur)));
    if (prev < 0 && cur >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  }
  if (crossings > 1) h.frequency = (crossings - 1) * static_cast<double>(kRate) / (last - first);
  return h;
}

class LoopbackSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenALSound::Options options;
    options.loopback = true;
    options.refillThread = false;  // the test refills between renders, so runs are repeatable
    sound = std::make_unique<OpenALSound>([this](const std::string& l) { logged.push_back(l); },
                                          options);
    if (!sound->init()) GTEST_SKIP() << "OpenAL Soft has no loopback device here";
  }

  std::filesystem::path tone(const std::string& name, ToneShape shape) {
    auto file = dir / name;
    EXPECT_TRUE(testing_support::writeTone(file, shape));
    return file;
  }

  // Renders `seconds` of output in the pieces a device would ask for, refilling in between.
  std::vector<float> render(double seconds) {
    const int piece = 1024;
    auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (size_t done = 0; done < frames; done += piece) {
      int n = static_cast<int>(std::min<size_t>(piece, frames - done));
      sound->refill();
      sound->render(out.data() + 2 * done, n);
    }
    return out;
  }

  TempDir dir;
  std::vector<std::string> logged;
  std::unique_ptr<OpenALSound> sound;
};

// A 441 Hz tone at half amplitude must come out at the volume and pitch the engine set.
TEST_F(LoopbackSoundTest, ToneSoundsAtTheSetGainAndPitch) {
  struct Case {
    int channels;
    float volume, rate;  // rate 0: the file's own
    double peak, frequency;
  } cases[] = {
      {1, 1.0f, 0, 0.5, 441},  // mono is heard on both speakers at its full level
      {2, 1.0f, 0, 0.5, 441},
      {1, 0.5f, 0, 0.25, 441},
      {2, 1.0f, 44100, 0.5, 882},  // double rate: an octave up
      {1, 0.25f, 11025, 0.125, 220.5},
      {2, 1.7f, 55125, 0.5, 1102.5},  // the cutscene-skip cap, volume clamped to 1
      {1, -0.3f, 0, 0.0, 0},          // a negative volume is silence, not an inverted wave
  };
  for (const Case& c : cases) {
    ToneShape shape;
    shape.channels = c.channels;
    shape.seconds = 2.0;
    SoundHandle h = sound->createStream(tone("tone.wav", shape));
    ASSERT_EQ(sound->ownRate(h), 22050.0f);
    sound->setVolume(h, c.volume);
    sound->setRate(h, c.rate);
    sound->play(h);
    auto out = render(0.5);
    for (int side : {0, 1}) {
      Heard heard = measure(out, side);
      EXPECT_NEAR(heard.peak, c.peak, 0.01) << c.volume << " " << c.rate << " side " << side;
      EXPECT_NEAR(heard.frequency, c.frequency, c.frequency * 0.01) << c.volume << " " << c.rate;
    }
    sound->free(h);
  }
}

TEST_F(LoopbackSoundTest, RateAndVolumeChangeWhilePlaying) {
  ToneShape shape;
  shape.seconds = 3.0;
  SoundHandle h = sound->createStream(tone("tone.wav", shape));
  sound->play(h);
  render(0.2);
  sound->setRate(h, 44100);
  sound->setVolume(h, 0.5f);
  // OpenAL eases a gain change in over a few milliseconds; judge what follows.
  render(0.05);
  Heard fast = measure(render(0.3), 0);
  EXPECT_NEAR(fast.frequency, 882, 9);
  EXPECT_NEAR(fast.peak, 0.25, 0.01);
  sound->setRate(h, 0);
  EXPECT_NEAR(measure(render(0.3), 0).frequency, 441, 4.5) << "rate 0 is the own rate again";
}

TEST_F(LoopbackSoundTest, PauseHoldsEverythingAndResumeGoesOn) {
  ToneShape shape;
  shape.seconds = 2.0;
  SoundHandle music = sound->createStream(tone("music.wav", shape));
  SoundHandle click = sound->createStream(tone("click.wav", shape));
  sound->play(music);
  render(0.1);
  sound->pauseAll();
  EXPECT_EQ(measure(render(0.3), 0).peak, 0.0);
  sound->play(click);  // started while the output is held: it waits too
  EXPECT_EQ(measure(render(0.3), 0).peak, 0.0);
  sound->resumeAll();
  // The music goes on from where it was held, 0.1 s (44.1 periods) ahead of the click: two
  // tones of 0.5 a tenth of a period apart add up to cos(0.1 pi). Had either restarted or
  // run on during the pause, the sum would differ.
  Heard both = measure(render(0.3), 0);
  EXPECT_NEAR(both.peak, std::cos(0.1 * M_PI), 0.01);
  EXPECT_TRUE(sound->audible(music));
  EXPECT_TRUE(sound->audible(click));
}

TEST_F(LoopbackSoundTest, AStreamEndsUnlessItLoops) {
  ToneShape shape;
  shape.seconds = 0.3;
  SoundHandle once = sound->createStream(tone("once.wav", shape));
  SoundHandle loop = sound->createStream(tone("loop.wav", shape));
  sound->setLooping(loop, true);
  sound->play(once);
  auto out = render(0.6);
  EXPECT_GT(measure(out, 0).peak, 0.4);
  EXPECT_EQ(measure(std::vector<float>(out.end() - 2 * 4410, out.end()), 0).peak, 0.0)
      << "silent once the file has played";
  EXPECT_FALSE(sound->state(once)->playing);
  sound->play(loop);
  out = render(1.0);
  EXPECT_NEAR(measure(std::vector<float>(out.end() - 2 * 4410, out.end()), 0).peak, 0.5, 0.01)
      << "a looping sound goes on past its end";
  EXPECT_TRUE(sound->state(loop)->playing);
  sound->stop(loop);
  EXPECT_EQ(measure(render(0.2), 0).peak, 0.0);
  sound->play(once);
  EXPECT_GT(measure(render(0.2), 0).peak, 0.4) << "an ended stream plays again";
}

// An Ogg voice cut inside its last page (its header states no length) sounds for the length the
// layer counts for it, and then ends: a line timed by that length ends with its voice.
TEST_F(LoopbackSoundTest, ACutOggSoundsForTheLengthCountedForIt) {
  ToneShape shape;
  shape.rate = kRate;
  shape.seconds = 4;
  shape.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  const auto file = tone("cut.ogg", shape);
  ASSERT_TRUE(testing_support::cutOggEnd(file, 300));
  const SoundHandle h = sound->createStream(file);
  const double length = sound->length(h);
  ASSERT_GT(length, 1.0);
  ASSERT_LT(length, 3.99);
  sound->play(h);
  const std::vector<float> out = render(length - 0.1);
  EXPECT_GT(measure(std::vector<float>(out.end() - 2 * 2205, out.end()), 0).peak, 0.4)
      << "still sounding a tenth of a second before its end";
  const std::vector<float> after = render(0.2);
  EXPECT_EQ(measure(std::vector<float>(after.end() - 2 * 4410, after.end()), 0).peak, 0.0)
      << "silent a tenth of a second after its end";
  EXPECT_FALSE(sound->playing(h));
}

TEST_F(LoopbackSoundTest, ModulePlaysAndFollowsItsVolume) {
  auto file = dir / "song.mod";
  testing_support::writeMod(file, 2);
  SoundHandle h = sound->loadModule(file, false);
  ASSERT_NE(h, 0u);
  sound->setOrder(h, 1);
  sound->play(h);
  EXPECT_GT(measure(render(0.5), 0).peak, 0.05);
  sound->setVolume(h, 0);
  render(0.05);  // what was mixed before the change may still be on its way
  EXPECT_EQ(measure(render(0.3), 0).peak, 0.0);
}

// Games open hundreds of walk sounds; OpenAL has a few hundred sources. Sources are taken
// only while a handle sounds, so stopped handles never hold them.
TEST_F(LoopbackSoundTest, MoreHandlesThanSources) {
  ToneShape shape;
  shape.seconds = 1.0;  // longer than its buffers: a handle that sounds still reads its file
  auto file = tone("step.wav", shape);
  std::vector<SoundHandle> steps;
  for (int i = 0; i < 300; ++i) steps.push_back(sound->createStream(file));
  for (SoundHandle h : steps) sound->play(h);
  render(0.05);
  int audible = 0;
  for (SoundHandle h : steps) {
    EXPECT_TRUE(sound->state(h)->playing) << "a silent one keeps its state all the same";
    audible += sound->audible(h);
  }
  EXPECT_LT(audible, 300);
  EXPECT_EQ(openHandlesOn(file), audible) << "one left silent reads nothing";
  for (SoundHandle h : steps) sound->stop(h);
  EXPECT_EQ(logged.size(), 1u) << "running out of sources is told once";
  for (int round = 0; round < 3; ++round) {
    for (SoundHandle h : steps) {
      sound->play(h);
      sound->refill();
      ASSERT_TRUE(sound->audible(h)) << "round " << round;
      sound->stop(h);
    }
  }
}

// A sampled sound holds its file while it sounds and at no other time: not once made, not once
// it has played to its end, been stopped or freed; a looping or held one keeps it.
TEST_F(LoopbackSoundTest, ASoundHoldsItsFileOnlyWhileItSounds) {
  ToneShape shape;
  shape.seconds = 1.0;  // more than its buffers hold: the file is still read as it plays
  const auto file = tone("once.wav", shape);
  SoundHandle h = sound->createStream(file);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(openHandlesOn(file), 0) << "made, not played";
  sound->play(h);
  EXPECT_EQ(openHandlesOn(file), 1) << "sounding";
  render(1.2);
  ASSERT_FALSE(sound->state(h)->playing);
  EXPECT_EQ(openHandlesOn(file), 0) << "played to its end";
  sound->play(h);
  EXPECT_EQ(openHandlesOn(file), 1) << "played again";
  EXPECT_GT(measure(render(0.2), 0).peak, 0.4) << "from its start, the file opened anew";
  sound->play(h);  // a restart while it sounds keeps the one file
  EXPECT_EQ(openHandlesOn(file), 1);
  sound->stop(h);
  EXPECT_EQ(openHandlesOn(file), 0) << "stopped";

  sound->setLooping(h, true);
  sound->play(h);
  render(1.5);
  EXPECT_TRUE(sound->audible(h));
  EXPECT_EQ(openHandlesOn(file), 1) << "a loop goes on past its end";
  sound->pauseAll();
  render(0.1);
  EXPECT_EQ(openHandlesOn(file), 1) << "held by the pause, it goes on from where it was";
  sound->resumeAll();
  sound->free(h);
  EXPECT_EQ(openHandlesOn(file), 0) << "freed while it sounds";
}

// The engine replaces a voice by freeing the ring's old stream and opening the new one in its
// place: the old file is let go, the new one held while it sounds; stopping everything (the
// close) lets every file go.
TEST_F(LoopbackSoundTest, AReplacedSoundLetsItsFileGo) {
  ToneShape shape;
  shape.seconds = 2.0;
  const auto first = tone("first.wav", shape), second = tone("second.wav", shape);
  SoundHandle slot = sound->createStream(first);
  sound->play(slot);
  render(0.1);
  ASSERT_EQ(openHandlesOn(first), 1);
  sound->free(slot);
  slot = sound->createStream(second);
  sound->play(slot);
  render(0.1);
  EXPECT_EQ(openHandlesOn(first), 0);
  EXPECT_EQ(openHandlesOn(second), 1);
  SoundHandle other = sound->createStream(first);
  sound->play(other);
  sound->stopAll();
  EXPECT_EQ(openHandlesOn(first), 0);
  EXPECT_EQ(openHandlesOn(second), 0);
}

// A file taken away between its making and its play (the scratch folder emptied under the game)
// stays silent with a line that names it; the handle plays again once the file is back.
TEST_F(LoopbackSoundTest, AFileGoneBeforeItsPlayIsSilentAndSaysSo) {
  const auto file = tone("gone.wav", ToneShape{});
  SoundHandle h = sound->createStream(file);
  std::filesystem::rename(file, dir / "away.wav");
  sound->play(h);
  EXPECT_FALSE(sound->state(h)->playing);
  EXPECT_EQ(measure(render(0.2), 0).peak, 0.0);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(file.string()), std::string::npos) << logged[0];
  std::filesystem::rename(dir / "away.wav", file);
  sound->play(h);
  EXPECT_GT(measure(render(0.2), 0).peak, 0.4);
}

class SurroundHeard : public LoopbackSoundTest,
                      public ::testing::WithParamInterface<surroundcases::SurroundCase> {};

// A 5.1 file whose six channels each carry a tone of their own, heard through the whole output:
// every tone comes out of the speaker or speakers it belongs to and none is lost.
TEST_P(SurroundHeard, EveryChannelFromItsOwnSide) {
  const surroundcases::SurroundCase& c = GetParam();
  const auto file = dir / ("surround" + surroundcases::extensionOf(c.format));
  const double amplitude = 0.5;
  ASSERT_TRUE(surroundcases::writeSurround(file, c, amplitude));
  SoundHandle h = sound->createStream(file);
  ASSERT_NE(h, 0u);
  sound->play(h);
  render(0.1);  // past the start, where lossy codecs settle in
  const std::vector<float> out = render(0.5);
  for (size_t ch = 0; ch < c.channels.size(); ++ch) {
    for (int side : {0, 1}) {
      const double want = surroundcases::expectedLevel(c, ch, side, amplitude);
      const double got = testing_support::toneLevel(out, 2, side, c.channels[ch].frequency, kRate);
      const char* sidename = side == 0 ? "left" : "right";
      if (want == 0)
        EXPECT_LT(got, 0.01) << c.channels[ch].place << " heard on the " << sidename;
      else
        EXPECT_NEAR(got, want, want * surroundcases::toleranceOf(c, ch) + 0.002)
            << c.channels[ch].place << " on the " << sidename;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FivePointOne, SurroundHeard,
                         ::testing::ValuesIn(surroundcases::fivePointOne()),
                         testing_support::NameFrom<&surroundcases::SurroundCase::name>{});

// The layer's own thread keeps a long sound going while the main thread does something else.
TEST(OpenALSoundThread, RefillsWhileTheMainThreadSleeps) {
  TempDir dir;
  ToneShape shape;
  shape.rate = kRate;
  shape.seconds = 1.0;  // more than twice what the buffers of one handle hold
  ASSERT_TRUE(testing_support::writeTone(dir / "long.wav", shape));
  OpenALSound sound(nullptr, OpenALSound::Options{});
  if (!sound.init()) GTEST_SKIP() << "no OpenAL output device";
  SoundHandle h = sound.createStream(dir / "long.wav");
  sound.play(h);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_TRUE(sound.audible(h)) << "starved: the queue ran dry";
  EXPECT_TRUE(sound.state(h)->playing);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sound.state(h)->playing && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(sound.state(h)->playing) << "the end of the file was noticed";
}

TEST(OpenALSoundNoDevice, HandlesWorkWithoutOutput) {
  TempDir dir;
  ASSERT_TRUE(testing_support::writeTone(dir / "a.wav", ToneShape{}));
  std::vector<std::string> logged;
  OpenALSound::Options options;
  options.device = "no such device";
  OpenALSound sound([&](const std::string& l) { logged.push_back(l); }, options);
  EXPECT_FALSE(sound.init());
  ASSERT_EQ(logged.size(), 1u);
  SoundHandle h = sound.createStream(dir / "a.wav");
  ASSERT_NE(h, 0u);
  sound.setVolume(h, 0.4f);
  sound.play(h);
  sound.pauseAll();
  sound.resumeAll();
  EXPECT_TRUE(sound.state(h)->playing);
  EXPECT_EQ(sound.state(h)->volume, 0.4f);
  EXPECT_FALSE(sound.audible(h));
  EXPECT_DOUBLE_EQ(sound.length(h), 1.0);
  EXPECT_EQ(openHandlesOn(dir / "a.wav"), 0) << "nothing reads it without an output";
}

}  // namespace
