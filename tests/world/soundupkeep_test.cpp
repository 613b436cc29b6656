// The tick's sound upkeep: music ducking under speech, the cross-fade of the two music slots,
// the music volume, and the playback rates following slow motion and cutscene skipping.
#include <string>

#include "gamefiles/loadsound.h"
#include "platform/doubles/fakeclock.h"
#include "platform/frametimer.h"
#include "platform/openal/sound_channels.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"
#include "support/tickfixture.h"
#include "world/audio.h"
#include "world/effects.h"

namespace {

class SoundUpkeep : public ticktest::TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    plat::services().sound = &sound;
    plat::services().timer = &timer;
    s().effects.slowmotionist = 255;  // as a new game starts
    s().effects.slowmotionspeed = 50;
  }
  // Writes a 0.1-second tone into the temporary folder, opens it as a stream and starts it,
  // returning the handle the upkeep is given through musicstreams or soundchannels.
  uint32_t stream(const std::string& name, int rate = 44100) {
    testing_support::ToneShape shape;
    shape.rate = rate;
    shape.seconds = 0.1;
    EXPECT_TRUE(testing_support::writeTone(dir / name, shape));
    uint32_t h = sound.createStream(dir / name);
    sound.play(h);
    return h;
  }
  // Both read the state of a handle returned by stream(), so h must be one of them.
  float volume(uint32_t h) { return sound.state(h)->volume; }
  float rate(uint32_t h) { return sound.state(h)->rate; }

  testing_support::TempDir dir;
  plat::SoundChannels sound{nullptr};
  plat::FakeClock timerclock;
  plat::FrameTimer timer{timerclock};
};

TEST_F(SoundUpkeep, SpeechDucksTheMusicInTenTicksAndItComesBackIn180) {
  s().duckmusic = true;
  s().roomchars[1].instance = "mira";
  s().roomchars[1].speaktime = 1000;
  s().speechactive = true;
  s().musicslotvolume1 = 60;
  s().musicslotvolume2 = 20;
  s().musicfadepos = s().musicfadetarget = 1000;
  tick(9);
  EXPECT_GT(s().duckfactor, 0.3);
  tick();
  // Ten ticks take duckfactor to 0.28, the same share duckingfloor gives of 100; after the line
  // ends the factor climbs back to 1.0 over 180 ticks.
  EXPECT_DOUBLE_EQ(s().duckfactor, 0.28);
  EXPECT_EQ(s().musicfadein1, 25) << "60 ducked is 17, but a slot heard stays at 25";
  EXPECT_EQ(s().musicfadein2, 20) << "a quiet slot keeps its volume";
  EXPECT_EQ(eng::duckingfloor(100), 28);

  s().roomchars[1].speaktime = 0;  // the line has ended
  tick(179);
  EXPECT_FALSE(s().speechactive);
  EXPECT_LT(s().duckfactor, 1.0);
  tick();
  EXPECT_DOUBLE_EQ(s().duckfactor, 1.0);
  EXPECT_EQ(s().musicfadein1, 60);
}

// musicfadepos moves 40 a tick from -1000 to 1000, and the new slot is heard at (pos + 1000) /
// 2000. One tick gives -960 and 0.02; 25 ticks give 0 and 0.5; after 49 ticks the position is 960
// and the old stream still plays; the 50th reaches 1000 and stops it.
TEST_F(SoundUpkeep, ACrossFadeAtFortyTakesFiftyTicksAndStopsTheOldSlot) {
  const uint32_t oldmusic = stream("old.wav");
  const uint32_t newmusic = stream("new.wav");
  s().musicstreams[2] = oldmusic;
  s().musicstreams[1] = newmusic;
  s().musicfadepos = -1000;
  s().musicfadetarget = 1000;
  tick();
  EXPECT_FLOAT_EQ(volume(newmusic), 0.02f);
  EXPECT_FLOAT_EQ(volume(oldmusic), 0.98f);
  tick(24);
  EXPECT_FLOAT_EQ(volume(newmusic), 0.50f);
  EXPECT_FLOAT_EQ(volume(oldmusic), 0.50f);
  tick(24);
  EXPECT_EQ(s().musicfadepos, 960);
  EXPECT_TRUE(sound.playing(oldmusic));
  tick();
  EXPECT_EQ(s().musicfadepos, 1000);
  EXPECT_FALSE(sound.playing(oldmusic));
  EXPECT_FLOAT_EQ(volume(newmusic), 1.0f);
  EXPECT_FLOAT_EQ(volume(oldmusic), 0.0f);
}

TEST_F(SoundUpkeep, AVolumeChangeAtRestIsStillApplied) {
  const uint32_t music = stream("m.wav");
  s().musicstreams[1] = music;
  // With the fade position already on its target, the volume change must still reach the stream:
  // musicvolume 500 is heard as 0.5.
  s().musicfadepos = s().musicfadetarget = 1000;
  s().musicslotvolume1 = 100;
  s().musicfadein1 = 100;
  s().musicvolume = 500;
  tick(20);
  EXPECT_EQ(s().musicvolumenow, 500);
  EXPECT_FLOAT_EQ(volume(music), 0.5f);
}

TEST_F(SoundUpkeep, RatesFollowSlowMotionAndAreLeftAloneWhileSkipping) {
  const uint32_t h = stream("fx.wav", 44100);
  s().soundchannels[2] = h;
  s().soundfreqs[2] = 44100;
  s().effects.slowmotionon = true;
  s().effects.slowmotionsoll = 127;
  tick();
  // The timer runs at slowmotionsoll * slowmotionspeed / 255 = 127 * 50 / 255, about 24.9 ticks a
  // second, and each rate scales by that over the normal 50.
  EXPECT_DOUBLE_EQ(timer.speed(), 127 * 50.0 / 255.0);
  EXPECT_FLOAT_EQ(rate(h), 21964) << "Round(44100 / 50 x 24.9)";

  // The effect step alone: the script step of a tick would end the skip at once.
  s().cutmode.incutscene = s().cutmode.jumpover = true;
  eng::updatescreeneffects();
  // While skipping, the timer jumps to 10000 ticks a second but the rates keep their slow-motion
  // value.
  EXPECT_EQ(timer.speed(), 10000);
  EXPECT_FLOAT_EQ(rate(h), 21964) << "left alone while skipping";

  s().cutmode.incutscene = s().cutmode.jumpover = false;
  s().effects.slowmotionon = false;
  s().gamespeed = 2.0;
  eng::updatescreeneffects();
  EXPECT_EQ(timer.speed(), 100);
  EXPECT_FLOAT_EQ(rate(h), 88200) << "twice as fast at 100 ticks a second";
  s().gamespeed = 3.0;
  eng::updatescreeneffects();
  // gamespeed 3 would be 150 ticks a second; at the cap of 125 the rate is 44100 * 125 / 50 =
  // 110250.
  EXPECT_FLOAT_EQ(rate(h), 110250) << "capped at 125 ticks a second";
}

}  // namespace
