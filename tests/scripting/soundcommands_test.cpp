// The sound and music commands on the silent sound layer: the effect history and its eviction,
// the loop ring, the two music slots with their cross-fade target, and the volume and fade
// settings.
#include <string>
#include <vector>

#include "platform/doubles/fakeclock.h"
#include "platform/frametimer.h"
#include "soundfixture.h"
#include "support/casename.h"
#include "world/audio.h"
#include "world/sounds.h"

namespace {

using scripttest::SoundTest;

// ---- Effect history --------------------------------------------------------------------------

TEST_F(SoundTest, PlaysoundTwiceRestartsTheSameStream) {
  pooled("door");
  run("playsound(Door;40)");
  const uint32_t h = s().soundchannels[2];
  ASSERT_NE(h, 0u);
  EXPECT_EQ(s().soundnames[2], "door");
  EXPECT_FLOAT_EQ(st(h)->volume, 0.4f);
  run("playsound(door)");
  EXPECT_EQ(s().soundchannels[2], h);
  EXPECT_EQ(s().soundnames[3], "") << "no second entry for the same sound";
  EXPECT_EQ(st(h)->plays, 2);
  EXPECT_FLOAT_EQ(st(h)->volume, 1.0f) << "no volume is 100";
}

TEST_F(SoundTest, ASoundPlayedAgainMovesToTheFrontWithItsStream) {
  for (const char* n : {"a", "b", "c"}) pooled(n);
  for (const char* n : {"a", "b", "c"}) run(std::string("playsound(") + n + ")");
  const uint32_t a = s().soundchannels[4];
  run("playsound(a)");
  EXPECT_EQ(s().soundnames[2], "a");
  EXPECT_EQ(s().soundnames[3], "c");
  EXPECT_EQ(s().soundnames[4], "b");
  EXPECT_EQ(s().soundchannels[2], a);
}

TEST_F(SoundTest, AnEleventhSoundEvictsTheFirstAndItsStreamIsFreedOnceStopped) {
  for (int k = 1; k <= 11; ++k) pooled("s" + std::to_string(k), 0.1);
  run("playsound(s1)");
  const uint32_t first = s().soundchannels[2];
  for (int k = 2; k <= 11; ++k) run("playsound(s" + std::to_string(k) + ")");
  EXPECT_EQ(s().soundnames[2], "s11");
  EXPECT_EQ(s().soundnames[11], "s2");
  for (int k = 2; k <= 12; ++k) EXPECT_NE(s().soundnames[k], "s1");
  // Still sounding: kept until it ends, then freed by the tick.
  ASSERT_TRUE(st(first).has_value());
  eng::speechandducking();
  EXPECT_TRUE(st(first).has_value());
  sound.stop(first);
  eng::speechandducking();
  EXPECT_FALSE(st(first).has_value());
  EXPECT_TRUE(s().retiredsounds.empty());
}

TEST_F(SoundTest, AnEvictedSoundThatIsSilentIsFreedAtOnce) {
  for (int k = 1; k <= 11; ++k) pooled("s" + std::to_string(k), 0.1);
  run("playsound(s1)");
  const uint32_t first = s().soundchannels[2];
  run("stopsound(anything)");
  EXPECT_FALSE(playing(first)) << "stopsound stops every effect, whatever its name";
  for (int k = 2; k <= 11; ++k) run("playsound(s" + std::to_string(k) + ")");
  EXPECT_FALSE(st(first).has_value());
  EXPECT_TRUE(s().retiredsounds.empty());
}

// Nothing in the pool, or in the pool with no file anywhere: nothing moves.
TEST_F(SoundTest, ASoundThatCannotBeHadChangesNothing) {
  pooled("door");
  poolonly("ghost");
  run("playsound(door)");
  for (const char* c : {"playsound(nothing)", "playsound(ghost)", "loopsound(ghost)"}) {
    run(c);
    EXPECT_EQ(s().soundnames[2], "door") << c;
    EXPECT_EQ(s().soundnames[3], "") << c;
    EXPECT_EQ(s().loopslot, 1) << c;
  }
}

TEST_F(SoundTest, RatesFollowTheTimerSpeedWhenOpened) {
  plat::FakeClock clock;
  plat::FrameTimer timer(clock);
  plat::services().timer = &timer;
  pooled("fast", 0.1, 22050);
  timer.setSpeed(150);
  run("playsound(fast)");
  EXPECT_FLOAT_EQ(st(s().soundchannels[2])->rate, 55125) << "capped at 125 ticks a second";
  EXPECT_FLOAT_EQ(s().soundfreqs[2], 22050);
  plat::services().timer = nullptr;
}

// ---- Loop ring -------------------------------------------------------------------------------

TEST_F(SoundTest, ALoopLoopsOnceAndStopsByItsNameInAnyCase) {
  pooled("rain");
  run("loopsound(rain;50)");
  EXPECT_EQ(s().loopslot, 2);
  const uint32_t h = s().loopchannels[2];
  EXPECT_TRUE(st(h)->looping);
  EXPECT_TRUE(playing(h));
  EXPECT_FLOAT_EQ(st(h)->volume, 0.5f);
  run("loopsound(rain)");
  EXPECT_EQ(s().loopslot, 2) << "a name loops at most once";
  EXPECT_EQ(st(h)->plays, 1);
  run("loopstop(Rain)");
  EXPECT_FALSE(playing(h));
  EXPECT_EQ(s().loopnames[2], "");
}

TEST_F(SoundTest, ASixthLoopReplacesTheOldest) {
  for (int k = 1; k <= 6; ++k) pooled("l" + std::to_string(k), 0.1);
  std::vector<uint32_t> handles;
  for (int k = 1; k <= 6; ++k) {
    run("loopsound(l" + std::to_string(k) + ")");
    handles.push_back(s().loopchannels[s().loopslot]);
  }
  EXPECT_EQ(s().loopnames[1], "l5");
  EXPECT_EQ(s().loopnames[2], "l6") << "the ring starts after entry 1 and wraps";
  EXPECT_FALSE(st(handles[0]).has_value()) << "the oldest loop's stream was freed";
  EXPECT_TRUE(playing(handles[5]));
}

TEST_F(SoundTest, ALoopVolumeBelowZeroIsSilence) {
  pooled("wind");
  run("loopsound(wind;-20)");
  EXPECT_FLOAT_EQ(st(s().loopchannels[2])->volume, 0.0f);
}

// ---- Music -----------------------------------------------------------------------------------

TEST_F(SoundTest, PlaymusicLoadsIntoTheSilentSlotAndSwingsTheFade) {
  music("theme", "wav");
  music("song", "mod");
  run("playmusic(Theme)");
  EXPECT_EQ(s().currentmusic, "theme");
  EXPECT_EQ(s().musicfadetarget, -1000) << "slot 2 first";
  const uint32_t theme = s().musicstreams[2];
  ASSERT_NE(theme, 0u);
  EXPECT_TRUE(playing(theme));
  EXPECT_TRUE(st(theme)->looping);
  EXPECT_FLOAT_EQ(st(theme)->volume, 0.0f) << "the tick fades it in";

  for (const char* same : {"playmusic(theme)", "playmusic(theme;true)", "playmusic(theme;TRUE)"}) {
    run(same);
    EXPECT_EQ(s().musicfadetarget, -1000) << same;
    EXPECT_EQ(st(theme)->plays, 1) << same;
  }

  run("playmusic(song;3)");
  EXPECT_EQ(s().musicfadetarget, 1000);
  const uint32_t song = s().musicmodules[1];
  ASSERT_TRUE(st(song).has_value());
  EXPECT_EQ(st(song)->order, 3) << "a module starts at the order given";
  EXPECT_FALSE(st(song)->surround);
  EXPECT_TRUE(playing(theme)) << "the old music plays on while it fades out";
}

TEST_F(SoundTest, TheSameMusicWithAnOrderLoadsAgainIntoTheOtherSlot) {
  music("song", "mod");
  run("playmusic(song)");
  EXPECT_EQ(st(s().musicmodules[2])->order, 0);
  run("playmusic(song;2)");
  EXPECT_EQ(s().musicfadetarget, 1000);
  EXPECT_EQ(st(s().musicmodules[1])->order, 2);
  run("playmusic(song;1;true)");
  EXPECT_TRUE(st(s().musicmodules[2])->surround);
  EXPECT_EQ(st(s().musicmodules[2])->order, 1);
}

TEST_F(SoundTest, UnknownMusicFadesOutWhatPlays) {
  music("theme", "wav");
  run("playmusic(theme)");
  run("playmusic(nothing)");
  EXPECT_EQ(s().currentmusic, "nothing");
  EXPECT_EQ(s().musicfadetarget, 1000);
  EXPECT_EQ(s().musicstreams[1], 0u);
  EXPECT_EQ(s().musicmodules[1], 0u);
}

TEST_F(SoundTest, MusicOfAKindThatIsNotPlayedSaysSo) {
  music("tune", "mid");
  run("playmusic(tune)");
  EXPECT_EQ(consolelines("'tune.mid' is of a kind this engine does not play"), 1);
  EXPECT_EQ(s().musicstreams[2], 0u);
  EXPECT_EQ(s().musicmodules[2], 0u);
}

TEST_F(SoundTest, ABadOrderChangesNothing) {
  music("theme", "wav");
  music("song", "mod");
  run("playmusic(theme)");
  const uint32_t theme = s().musicstreams[2];
  run("playmusic(song;later)");
  EXPECT_EQ(consolelines("playmusic(song;later)"), 1);
  EXPECT_EQ(s().currentmusic, "theme");
  EXPECT_EQ(s().musicfadetarget, -1000);
  EXPECT_TRUE(playing(theme));
}

TEST_F(SoundTest, StopmusicTwiceFreesBothSlots) {
  music("a", "wav");
  music("b", "wav");
  run("playmusic(a)");
  const uint32_t a = s().musicstreams[2];
  run("playmusic(b)");
  const uint32_t b = s().musicstreams[1];
  run("stopmusic()");
  EXPECT_EQ(s().currentmusic, "");
  EXPECT_EQ(s().musicfadetarget, -1000) << "b fades out into the emptied slot 2";
  EXPECT_FALSE(st(a).has_value());
  EXPECT_TRUE(playing(b));
  run("stopmusic()");
  EXPECT_EQ(s().musicfadetarget, 1000);
  EXPECT_FALSE(st(b).has_value());
}

TEST_F(SoundTest, StopmusicWhileSkippingFreesBothAtOnce) {
  music("a", "wav");
  music("b", "wav");
  run("playmusic(a)");
  run("playmusic(b)");
  s().cutmode.incutscene = s().cutmode.jumpover = true;
  s().cutmode.lastmusic = "playmusic(c)";
  run("stopmusic()");
  EXPECT_EQ(s().cutmode.lastmusic, "");
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(s().musicstreams[k], 0u);
  EXPECT_EQ(s().musicfadetarget, 1000) << "the target stays";
}

// ---- Settings --------------------------------------------------------------------------------

struct FadeCase {
  const char* name;
  const char* arg;
  int32_t speed;
};

class FadeSpeed : public SoundTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeSpeed, SetsTheStepOfTheCrossFade) {
  s().fadespeed = 123;
  run(std::string("fadespeed(") + GetParam().arg + ")");
  EXPECT_EQ(s().fadespeed, GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeSpeed,
                         ::testing::Values(FadeCase{"second", "1000ms", 40},
                                           FadeCase{"onetick", "20MS", 2000},
                                           FadeCase{"zeroms", "0ms", 2000},
                                           FadeCase{"step9", "9", 10}, FadeCase{"step13", "13", 40},
                                           FadeCase{"step15", "15", 200},
                                           FadeCase{"step16", "16", 0}, FadeCase{"step0", "0", 0},
                                           FadeCase{"negative", "-3", 0}),
                         testing_support::NameFrom<&FadeCase::name>{});

TEST_F(SoundTest, VolumesOutsideTheirRangeChangeNothing) {
  run("musicvolume(101)");
  EXPECT_EQ(s().musicvolume, 1000);
  run("musicvolume(0)");
  EXPECT_EQ(s().musicvolume, 0);
  run("musicvolume(40+5)");
  EXPECT_EQ(s().musicvolume, 450);
  run("speechvolume(-1)");
  EXPECT_EQ(s().speechvolume, 100);
  run("speechvolume(30)");
  EXPECT_EQ(s().speechvolume, 30);
}

// ---- Walk sounds -----------------------------------------------------------------------------

TEST_F(SoundTest, AWalkSoundLoopsWhileItsCharacterWalks) {
  pooled("steps", 0.2, 11025);
  s().roomchars[2].instance = "mira";
  s().roomchars[2].moveable = true;
  s().playername = "mira";
  run("setwalksound(self;Steps)");
  eng::Rroomchar& mira = s().roomchars[2];
  EXPECT_EQ(mira.walksound_name, "steps");
  EXPECT_TRUE(mira.walksound_on);
  ASSERT_NE(mira.walksound, 0u);
  EXPECT_FLOAT_EQ(mira.walksound_freq, 11025);
  EXPECT_FALSE(playing(mira.walksound)) << "not played until she walks";

  eng::walksoundstep(mira, true);
  EXPECT_TRUE(playing(mira.walksound));
  EXPECT_TRUE(st(mira.walksound)->looping);
  eng::walksoundstep(mira, true);
  EXPECT_EQ(st(mira.walksound)->plays, 1);
  eng::walksoundstep(mira, false);
  EXPECT_FALSE(playing(mira.walksound));
  EXPECT_FALSE(mira.iswalking);

  run("setwalksound(mira;nothing)");
  EXPECT_FALSE(mira.walksound_on);
}

}  // namespace
