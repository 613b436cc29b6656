// extractsound on a game the program runs: the named sounds come out of the game's sound archive
// into the scratch folder ahead of use, each under its pool name and extension, and nothing
// else does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gamegen/media.h"
#include "scripting/dispatch.h"
#include "support/gamelines.h"
#include "support/testgame.h"

namespace {

using namespace gamelines;
namespace fs = std::filesystem;

// The pool knows "step", "door" and "bell"; the archive also holds "rain", which no pool entry
// names, and "notes", a file without an extension.
class ExtractSound : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    testing_support::TestGame game;
    Lines g1 = game001(0);
    const size_t after = indexof(g1, "Step.WAV") + 1;
    g1.insert(g1.begin() + long(after), {"door", "Door.WAV", "bell", "Bell.WAV"});
    game.texts["game.001"] = text(g1);
    for (const char* file : {"Step.WAV", "Door.WAV", "Bell.WAV", "Rain.WAV"})
      game.sfx.push_back({file, gamegen::makeTone(0.05)});
    game.sfx.push_back({"notes", "some notes"});
    start(game);
    ASSERT_TRUE(engine->rununtil([&] { return st().gamestate == "ingame"; }, 2000));
  }
  bool unpacked(const std::string& file) {
    return fs::is_regular_file(fs::path(st().tempfolder) / file);
  }
};

TEST_F(ExtractSound, UnpacksTheNamedSoundsUpToTheFirstEmptyName) {
  for (const char* file : {"step.wav", "door.wav", "bell.wav", "rain.wav", "notes"})
    ASSERT_FALSE(unpacked(file)) << file << " before the command";
  eng::docommand("setstring(which;Door)");
  eng::docommand("extractsound(Step;[which];;bell)");
  EXPECT_TRUE(unpacked("step.wav"));
  EXPECT_TRUE(unpacked("door.wav")) << "a name from a variable";
  EXPECT_FALSE(unpacked("bell.wav")) << "after the empty name";
  EXPECT_FALSE(unpacked("rain.wav")) << "not named";

  eng::docommand("extractsound(bell;notes)");
  EXPECT_TRUE(unpacked("bell.wav"));
  EXPECT_TRUE(unpacked("notes")) << "a name the pool does not know, as it stands";
  EXPECT_FALSE(unpacked("rain.wav"));
}

// What was unpacked ahead is what the sound commands play, even with the archive gone.
TEST_F(ExtractSound, APlaysoundAfterwardsPlaysTheUnpackedFile) {
  eng::docommand("extractsound(door)");
  ASSERT_TRUE(unpacked("door.wav"));
  ASSERT_TRUE(fs::remove(dir / "program" / "data" / "sfx.dat"));
  eng::docommand("playsound(door)");
  EXPECT_EQ(st().soundnames.get(2), "door");
  EXPECT_NE(st().soundchannels.get(2), 0u);
}

}  // namespace
