// The sound files a long game holds open, on the program's own sound system (OpenAL Soft, here on
// its null output as CTest sets it) wired by the program's own connect function: a voice, an
// effect and a loop hold their file while they sound and not after, so restarting and loading a
// game over and over with speech playing leaves the process with as many file handles as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gamegen/media.h"
#include "platform/openal/openalsound.h"
#include "platform/sound.h"
#include "scripting/dispatch.h"
#include "support/gamelines.h"
#include "support/readstate.h"
#include "support/scopedenv.h"
#include "support/soundfiles.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using namespace gamelines;
using testing_support::openFileHandles;
using testing_support::openHandlesOn;

constexpr int kEsc = 27, kEnter = 13, kDeveloperKey = 187;

// Hero (character "bob", whose walk sound is "steps") stands in the hall. The intro enters the
// hall, plays the door and speaks a voice long enough to be still sounding whenever the test
// looks; the sounds are half a minute long, so none ends by itself while the test runs.
testing_support::TestGame voicedgame() {
  testing_support::TestGame g;
  Lines g1 = game001(0);
  g1[indexof(g1, "step")] = "steps";
  const size_t after = indexof(g1, "Step.WAV") + 1;
  g1.insert(g1.begin() + long(after),
            {"hello", "Hello.WAV", "door", "Door.WAV", "rain", "Rain.WAV"});
  g.texts["game.001"] = text(g1);
  g.texts["game.002"] = text(game002(
      {characterblock("bob"), roomcharblock("hero", "bob", "hall", 10, 20, 1), roomblock("hall")}));
  g.texts["game.003"] = text(game003({
      {"//Cutscene intro", "loadroom(hall)", "playsound(door)", "speech(hero;Hello there;hello)",
       "setnum(spoke;1)"},
  }));
  for (const char* file : {"Steps.WAV", "Hello.WAV", "Door.WAV", "Rain.WAV"})
    g.sfx.push_back({file, gamegen::makeTone(30.0, 8000)});
  return g;
}

class SoundHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    // OpenAL's own silent output, run by hand too: a machine without a sound card has no other.
    env.set("ALSOFT_DRIVERS", "null");
    testing_support::HeadlessOptions options = testing_support::writetestgame(dir, voicedgame());
    options.sound = plat::makeSoundSystem;  // the program's own, as its entry makes it
    engine = std::make_unique<testing_support::HeadlessEngine>(options);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(engine->rununtiltraced("speech(hero;Hello there;hello)", 3000));
    ASSERT_EQ(openHandlesOn(voice()), 1)
        << "the voice is not read: OpenAL's output did not open (ALSOFT_DRIVERS=null gives one)";
    // The loader opened hero's walk sound; it holds no file until hero walks.
    ASSERT_NE(st().roomchars.get(1).walksound, 0u);
    EXPECT_EQ(openHandlesOn(scratch("steps.wav")), 0);
  }

  eng::Engine& st() { return engine->st(); }
  fs::path scratch(const std::string& file) { return fs::path(st().tempfolder) / file; }
  fs::path voice() { return scratch("hello.wav"); }
  // Handles on the game's sound files, by file: what a failing round shows.
  std::string held() {
    std::string out;
    for (const char* file : {"hello.wav", "door.wav", "rain.wav", "steps.wav"})
      out += std::string(file) + " " + std::to_string(openHandlesOn(scratch(file))) + "  ";
    return out;
  }

  // The developer key opens the console, once the developer gesture (the key held) has put the
  // game into developer mode.
  void openconsole() {
    if (!st().devmode) {
      engine->keydown(kDeveloperKey);
      engine->ticks(66);
      engine->keyup(kDeveloperKey);
    }
    engine->presskey(kDeveloperKey);
    engine->frame();
  }
  void typeline(const std::string& line) {
    engine->type(line);
    engine->presskey(kEnter);
    engine->frame();
  }

  testing_support::ScopedEnv env;  // outlives the engine, whose sound reads it
  testing_support::TempDir dir;
  std::unique_ptr<testing_support::HeadlessEngine> engine;
};

// restart() typed at the console, and Esc while the intro speaks, twenty times: the voice of
// each round holds its file while it sounds and lets it go when Esc silences it.
TEST_F(SoundHandles, RestartsFromTheConsoleLeaveNoFileOpen) {
  const int speaking = openFileHandles();
  for (int round = 1; round <= 20; ++round) {
    openconsole();
    ASSERT_TRUE(st().konsole.active) << "round " << round;
    typeline("restart()");
    engine->presskey(kEsc);  // closes the console
    ASSERT_TRUE(engine->rununtiltraced("speech(hero;Hello there;hello)", 3000))
        << "round " << round;
    EXPECT_EQ(openHandlesOn(voice()), 1) << "round " << round << ": " << held();
    EXPECT_EQ(openFileHandles(), speaking) << "round " << round << ": " << held();

    engine->presskey(kEsc);  // skips the intro, silencing it
    ASSERT_TRUE(engine->rununtil([&] { return !st().cutmode.incutscene; }, 3000));
    EXPECT_EQ(openHandlesOn(voice()), 0) << "round " << round << ": " << held();
    EXPECT_EQ(openHandlesOn(scratch("door.wav")), 0) << "round " << round;
  }
}

// A loop sounds on through every load (a load leaves loops and music alone); a voice started
// before each load holds its file until the load silences it.
TEST_F(SoundHandles, LoadsWithSpeechPlayingLeaveNoFileOpen) {
  engine->presskey(kEsc);
  ASSERT_TRUE(engine->rununtil([&] { return !st().cutmode.incutscene; }, 3000));
  eng::docommand("loopsound(rain)");
  eng::docommand("savegame(1)");
  eng::docommand("speech(hero;Hello there;hello;dontwait)");
  engine->ticks(1);
  ASSERT_EQ(openHandlesOn(voice()), 1);
  ASSERT_EQ(openHandlesOn(scratch("rain.wav")), 1);
  const int speaking = openFileHandles();
  for (int round = 1; round <= 20; ++round) {
    st().konsole.liste.clear();  // the console keeps 100 lines; each round counts its own
    eng::docommand("loadgame(1)");
    ASSERT_TRUE(engine->rununtil(
        [&] { return testing_support::consolelines("Saveslot 1 loaded.") == 1; }, 3000));
    EXPECT_EQ(openHandlesOn(voice()), 0) << "round " << round << ": the load silenced it";
    EXPECT_EQ(openHandlesOn(scratch("rain.wav")), 1) << "round " << round;
    EXPECT_EQ(openFileHandles(), speaking - 1) << "round " << round << ": " << held();

    eng::docommand("speech(hero;Hello there;hello;dontwait)");
    engine->ticks(1);
    EXPECT_EQ(openHandlesOn(voice()), 1) << "round " << round;
    EXPECT_EQ(openFileHandles(), speaking) << "round " << round << ": " << held();
  }
}

}  // namespace
