// The silent layer keeps each handle's state exactly as the engine set it; these tests pin the
// handle rules and the setters the engine relies on.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/openal/sound_channels.h"
#include "state/soundrate.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"

namespace {

using plat::SoundChannels;
using plat::SoundHandle;
using testing_support::TempDir;
using testing_support::ToneShape;

// Members are destroyed in reverse order, so `sound` goes before `logged` and `dir`: the log
// callback's vector stays alive for as long as the layer can call it, and the folder outlives the
// layer.
class NullSoundTest : public ::testing::Test {
 protected:
  // Each test starts on an initialised layer. StopAllThenShutdown shows that after shutdown
  // nothing opens until init is called again.
  void SetUp() override { sound.init(); }

  // A tone file in the test's folder; rate and length as given.
  std::filesystem::path tone(const std::string& name, ToneShape shape = {}) {
    auto file = dir / name;
    EXPECT_TRUE(testing_support::writeTone(file, shape)) << name;
    return file;
  }
  std::filesystem::path mod(int orders) {
    auto file = dir / "song.mod";
    testing_support::writeMod(file, orders);
    return file;
  }
  // A handle with no state records a failure but returns a default SoundState, so the test goes on
  // checking instead of throwing from value().
  plat::SoundState st(SoundHandle h) {
    auto s = sound.state(h);
    EXPECT_TRUE(s.has_value()) << "handle " << h;
    return s.value_or(plat::SoundState{});
  }

  TempDir dir;
  std::vector<std::string> logged;
  SoundChannels sound{[this](const std::string& line) { logged.push_back(line); }};
};

// Handles come from a count that only grows. Freeing every other one checks that a freed number is
// not given out by a later createStream.
TEST_F(NullSoundTest, HandlesAreNeverZeroNorReused) {
  auto file = tone("step.wav");
  std::set<SoundHandle> seen;
  for (int i = 0; i < 20; ++i) {
    SoundHandle h = sound.createStream(file);
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(seen.insert(h).second) << "handle " << h << " issued twice";
    if (i % 2 == 0) sound.free(h);  // freeing must not make the number free again
  }
}

// A double free, a free of zero and a free of a number never issued all leave other handles alone.
// The kept handle still reports its file's rate, 22050 with the default tone shape.
TEST_F(NullSoundTest, FreeingZeroOrAFreedHandleIsHarmless) {
  SoundHandle keep = sound.createStream(tone("a.wav"));
  SoundHandle gone = sound.createStream(tone("b.wav"));
  sound.free(gone);
  sound.free(gone);
  sound.free(0);
  sound.free(12345);
  EXPECT_FALSE(sound.state(gone));
  ASSERT_TRUE(sound.state(keep));
  EXPECT_EQ(st(keep).ownRate, 22050.0f);
}

// Every call the engine makes with a handle it never checked.
TEST_F(NullSoundTest, CallsOnNoHandleDoNothing) {
  SoundHandle freed = sound.createStream(tone("a.wav"));
  sound.free(freed);
  // These are the three kinds of dead handle: zero, one that was freed, and one never issued.
  for (SoundHandle h : {SoundHandle{0}, freed, SoundHandle{999}}) {
    sound.play(h);
    sound.stop(h);
    sound.setLooping(h, true);
    sound.setRate(h, 11025);
    sound.setVolume(h, 0.5f);
    sound.setOrder(h, 1);
    // Getters on a dead handle give zero rather than failing.
    EXPECT_EQ(sound.ownRate(h), 0.0f);
    EXPECT_EQ(sound.length(h), 0.0);
    EXPECT_FALSE(sound.state(h));
  }
}

// Each failed open gives handle 0 and exactly one log line that names the file. `logged` is
// cleared per case so the count is that case's alone.
TEST_F(NullSoundTest, FilesThatDoNotOpenGiveZeroAndALogLine) {
  auto wav = tone("ok.wav");
  struct Case {
    const char* what;
    std::filesystem::path file;
    bool module;
  } cases[] = {
      {"missing file", dir / "nothere.wav", false},
      {"empty file", dir.write("empty.wav", ""), false},
      {"not a sound", dir.write("junk.ogg", std::string(4000, 'x')), false},
      {"a folder", dir.path(), false},
      {"missing module", dir / "nothere.xm", true},
      {"junk module", dir.write("junk.it", std::string(4000, 'x')), true},
  };
  for (const Case& c : cases) {
    logged.clear();
    SoundHandle h = c.module ? sound.loadModule(c.file, false) : sound.createStream(c.file);
    EXPECT_EQ(h, 0u) << c.what;
    ASSERT_EQ(logged.size(), 1u) << c.what;
    EXPECT_NE(logged[0].find(c.file.filename().string()), std::string::npos) << logged[0];
  }
  // Failures leave the layer able to open a good file afterwards.
  EXPECT_NE(sound.createStream(wav), 0u);
}

// The kinds of sampled file games ship, each with its own rate and length read back.
TEST_F(NullSoundTest, SampledFileKinds) {
  struct Case {
    const char* name;
    int format;
    int rate;
    int channels;
    double tolerance;  // compressed formats may pad the last frame
  } cases[] = {
      {"s.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 1e-9},
      {"s.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 1e-9},
      {"s.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.05},
      {"s.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 0.1},
      {"s.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 6, 0.05},
  };
  for (const Case& c : cases) {
    ToneShape shape;
    shape.format = c.format;
    shape.rate = c.rate;
    shape.channels = c.channels;
    shape.seconds = 1.5;
    SoundHandle h = sound.createStream(tone(c.name, shape));
    ASSERT_NE(h, 0u) << c.name;
    // The own rate is the file's sample rate, whatever the channel count or codec.
    EXPECT_EQ(sound.ownRate(h), static_cast<float>(c.rate)) << c.name;
    EXPECT_NEAR(sound.length(h), 1.5, c.tolerance) << c.name;
    EXPECT_FALSE(st(h).looping) << c.name;
  }
}

// Speech times are computed from this length, so it must be the file's exact duration.
TEST_F(NullSoundTest, SpeechLengthOfATwoSecondWav) {
  ToneShape shape;
  shape.seconds = 2.0;
  SoundHandle h = sound.createStream(tone("voice.wav", shape));
  EXPECT_DOUBLE_EQ(sound.length(h), 2.0);
}

// The rate the engine sets is its own formula applied to the handle's own rate.
TEST_F(NullSoundTest, RateFollowsTheTimerSpeed) {
  // The table expects the own rate scaled by speed over 50, e.g. 22050 at speed 25 gives 11025.
  // Speeds 150 and 10000 both stop at 55125.
  SoundHandle h = sound.createStream(tone("door.wav"));
  struct Case {
    double speed;
    float rate;
  } cases[] = {{25, 11025}, {50, 22050}, {150, 55125}, {10000, 55125}};
  for (const Case& c : cases) {
    sound.setRate(h, static_cast<float>(eng::soundrate(sound.ownRate(h), c.speed)));
    EXPECT_EQ(st(h).rate, c.rate) << "speed " << c.speed;
  }
  // Rate 0 is not an invalid rate: it restores the rate the file was written at.
  sound.setRate(h, 0);
  EXPECT_EQ(st(h).rate, 22050.0f) << "0 is the handle's own rate";
  // A known rate is set first, so the ignored negative, NaN and infinite values can be checked
  // against it.
  sound.setRate(h, 30000);
  for (float bad :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    sound.setRate(h, bad);
  EXPECT_EQ(st(h).rate, 30000.0f) << "a rate that is no rate is ignored";
}

// A fresh stream starts at volume 1. NaN is kept as 0, and -0 is stored as +0, which the signbit
// check enforces.
TEST_F(NullSoundTest, VolumeIsClampedToZeroToOne) {
  SoundHandle h = sound.createStream(tone("rain.wav"));
  EXPECT_EQ(st(h).volume, 1.0f);
  struct Case {
    float given, kept;
  } cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f},
               {0.0f, 0.0f}, {1.0f, 1.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f},
               {-0.0f, 0.0f}};
  for (const Case& c : cases) {
    sound.setVolume(h, c.given);
    EXPECT_EQ(st(h).volume, c.kept) << c.given;
    EXPECT_FALSE(std::signbit(st(h).volume)) << c.given;
  }
}

// Play on a playing handle restarts it and counts twice. The silent layer holds no open handle on
// the file, and stop keeps the handle usable for a later looping play.
TEST_F(NullSoundTest, PlayRestartsStopKeepsTheHandle) {
  SoundHandle h = sound.createStream(tone("door.wav"));
  EXPECT_FALSE(st(h).playing);
  sound.play(h);
  sound.play(h);
  EXPECT_TRUE(st(h).playing);
  EXPECT_EQ(st(h).plays, 2);
  EXPECT_EQ(testing_support::openHandlesOn(dir / "door.wav"), 0) << "nothing reads it here";
  sound.stop(h);
  EXPECT_FALSE(st(h).playing);
  sound.setLooping(h, true);
  sound.play(h);
  EXPECT_TRUE(st(h).playing);
  EXPECT_TRUE(st(h).looping);
}

// A module built with three orders is expected to report 44100 and a length of 3 × 7.68 s.
TEST_F(NullSoundTest, ModuleLoopsAndStartsFromTheOrderSet) {
  SoundHandle h = sound.loadModule(mod(3), true);
  ASSERT_NE(h, 0u) << (logged.empty() ? "" : logged.back());
  plat::SoundState s = st(h);
  EXPECT_TRUE(s.module);
  EXPECT_TRUE(s.surround);
  EXPECT_TRUE(s.looping);
  EXPECT_EQ(sound.ownRate(h), 44100.0f);
  EXPECT_NEAR(sound.length(h), 3 * 7.68, 0.01);

  // An order set while stopped applies at the next play only. A play after a stop starts from
  // order 0, and an order set while playing applies at once. Orders outside 0..2 (3, -1, 65535)
  // are ignored.
  sound.setOrder(h, 2);
  sound.play(h);
  EXPECT_EQ(st(h).order, 2);
  sound.stop(h);
  sound.play(h);
  EXPECT_EQ(st(h).order, 0) << "a later play starts from the beginning again";
  sound.setOrder(h, 1);
  EXPECT_EQ(st(h).order, 1) << "while playing it goes on from the order at once";
  for (int bad : {3, -1, 65535}) sound.setOrder(h, bad);
  EXPECT_EQ(st(h).order, 1) << "an order the module does not have is ignored";
}

// Streams have no orders, so setOrder on one leaves order at 0.
TEST_F(NullSoundTest, OrderOnAStreamIsIgnored) {
  SoundHandle h = sound.createStream(tone("a.wav"));
  sound.setOrder(h, 1);
  sound.play(h);
  EXPECT_EQ(st(h).order, 0);
}

// pauseAll holds output without clearing any playing flag, and play during the pause still marks
// the handle playing.
TEST_F(NullSoundTest, PauseAndResumeKeepEveryHandle) {
  SoundHandle music = sound.loadModule(mod(1), false);
  SoundHandle step = sound.createStream(tone("step.wav"));
  sound.play(music);
  sound.pauseAll();
  EXPECT_TRUE(sound.paused());
  sound.play(step);  // the menu may start a sound while the output is held
  EXPECT_TRUE(st(music).playing);
  EXPECT_TRUE(st(step).playing);
  sound.resumeAll();
  EXPECT_FALSE(sound.paused());
  EXPECT_TRUE(st(music).playing);
}

// stopAll clears playing on streams and modules alike. Shutdown drops every state, yet free on an
// old handle stays harmless. After init, new handles continue above the last one issued, so an old
// stored handle cannot name a new sound.
TEST_F(NullSoundTest, StopAllThenShutdown) {
  SoundHandle a = sound.createStream(tone("a.wav"));
  SoundHandle b = sound.loadModule(mod(2), false);
  sound.play(a);
  sound.play(b);
  sound.stopAll();
  EXPECT_FALSE(st(a).playing);
  EXPECT_FALSE(st(b).playing);
  sound.shutdown();
  EXPECT_FALSE(sound.state(a));
  sound.free(a);  // the engine may still free what it stored
  EXPECT_EQ(sound.createStream(dir / "a.wav"), 0u) << "nothing opens once the library is freed";
  sound.init();
  SoundHandle c = sound.createStream(dir / "a.wav");
  EXPECT_GT(c, b) << "numbers go on after a restart of the library";
}

}  // namespace
