// What falls silent: a room left silences the characters who speak and their voices; a skip or a
// load silences everything said or heard but the music and the loops. On the program's own
// sound channels, every channel playing a tone before.
#include "state/silence.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/openal/sound_channels.h"
#include "platform/registry.h"
#include "state/mainvars.h"
#include "support/casename.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"

namespace {

struct SilenceCase {
  const char* name;
  std::function<void()> silence;
  bool narrator;  // its line ends too
  bool effects;   // the ten sound-effect channels stop
};

void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class Silence : public ::testing::TestWithParam<SilenceCase> {
 protected:
  void SetUp() override {
    eng::resetstate();
    plat::services().sound = &sound;
    ASSERT_TRUE(testing_support::writeTone(tone, {}));
    eng::Engine& s = eng::state();
    for (int k = 1; k <= 5; ++k) {
      s.speechchannels[k] = playing();
      s.loopchannels[k] = playing();
    }
    for (int k = 1; k <= 12; ++k) s.soundchannels[k] = playing();
    s.musicstreams[1] = playing();
  }
  void TearDown() override { plat::resetServices(); }

  plat::SoundHandle playing() {
    const plat::SoundHandle h = sound.createStream(tone);
    sound.play(h);
    return h;
  }
  bool plays(plat::SoundHandle h) { return sound.state(h)->playing; }

  testing_support::TempDir dir;
  std::filesystem::path tone = dir / "tone.wav";
  plat::SoundChannels sound{[](const std::string&) {}};
};

TEST_P(Silence, EndsItsOwnAndNothingElse) {
  const SilenceCase& c = GetParam();
  eng::Engine& s = eng::state();
  s.roomchars[1].instance = "mira";
  s.roomchars[1].speaktime = 40;
  s.roomchars[1].speaktext = "Hello.";
  // Beyond the instances the tick visits, given a line all the same.
  s.roomchars[300].instance = "tom";
  s.roomchars[300].speaktime = 90;
  s.roomchars[300].speaktext = "Far away.";
  s.offspeechtime = 500;

  c.silence();

  for (int k : {1, 300}) {
    EXPECT_EQ(s.roomchars.get(k).speaktime, 0) << k;
    EXPECT_EQ(s.roomchars.get(k).speaktext, "") << k;
  }
  EXPECT_EQ(s.offspeechtime, c.narrator ? 0 : 500);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(plays(s.speechchannels.get(k))) << "voice " << k;
  EXPECT_TRUE(plays(s.soundchannels.get(1))) << "not an effect's";
  for (int k = 2; k <= 11; ++k)
    EXPECT_EQ(plays(s.soundchannels.get(k)), !c.effects) << "effect " << k;
  EXPECT_TRUE(plays(s.soundchannels.get(12)));
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(plays(s.loopchannels.get(k))) << "loop " << k;
  EXPECT_TRUE(plays(s.musicstreams.get(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Silence,
    ::testing::Values(SilenceCase{"ARoomLeft", eng::silencecharacters, false, false},
                      SilenceCase{"ASkipOrALoad", eng::silenceall, true, true}),
    testing_support::NameFrom<&SilenceCase::name>());

}  // namespace
