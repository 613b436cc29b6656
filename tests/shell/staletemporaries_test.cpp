// What writes cut off in earlier runs (the game killed, the power lost) left behind is removed
// by the program's start-up: in the saves folder, whose lock the game holds by then, the hidden
// temporary files of the engine's own files (variable files, slot names, save slots) made by any
// other process; beside the running marker, which other games write too, those of a process that
// no longer runs. Files of the same shape that are not the engine's stay, and a second copy of
// the game, refused by the lock, touches none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/fileinstancelock.h"
#include "support/endedprocess.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using Names = std::vector<std::string>;

class StaleTemporaries : public HeadlessTest {
 protected:
  void SetUp() override {
    options = writetestgame(dir);
    for (const std::string& name : saveskept) dir.write(saves(name), "keep");
    for (const std::string& name : savesgone) dir.write(saves(name), "cut off");
    for (const std::string& name : gameskept) dir.write(games(name), "keep");
    for (const std::string& name : gamesgone) dir.write(games(name), "cut off");
  }
  static std::string games(const std::string& name) { return "documents/Tavrik Games/" + name; }
  static std::string saves(const std::string& name) { return games("Test Game/saves/" + name); }
  // The names in a folder below the test's, sorted.
  Names listed(const std::string& folder) {
    Names names;
    for (const auto& e : fs::directory_iterator(dir / folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
  }

  const std::string ended = endedprocessid(), running = runningprocessid();
  const Names savesgone = {".nums.sav.tmp" + ended + "-3",    ".strings.sav.tmp" + running + "-0",
                           ".saves.ini.tmp" + ended + "-1",   ".save.003.tmp" + ended + "-2",
                           ".save.0123.tmp" + running + "-5", ".save.000.tmp4242-0"};
  const Names saveskept = {"nums.sav",
                           "save.003",
                           "notes.txt",
                           ".nums.sav.tmpnotes",
                           ".notes.txt.tmp" + ended + "-1",
                           ".save.3.tmp" + ended + "-1",
                           ".save.0003.tmp" + ended + "-1",
                           ".restart.sav.tmp" + ended + "-1"};
  const Names gamesgone = {".ichlaufe.txt.tmp" + ended + "-7"};
  const Names gameskept = {".ichlaufe.txt.tmp" + running + "-7", ".notes.txt.tmp" + ended + "-1"};
  HeadlessOptions options;
};

TEST_F(StaleTemporaries, AStartRemovesTheEnginesOwnAndNothingElse) {
  engine = std::make_unique<HeadlessEngine>(options);
  ASSERT_TRUE(engine->started());
  Names saves = saveskept;
  saves.push_back("saves.ini");  // written at start when missing
  EXPECT_EQ(listed(games("Test Game/saves")), sorted(saves));
  Names games = gameskept;
  games.insert(games.end(), {"Test Game", "ichlaufe.txt"});
  EXPECT_EQ(listed("documents/Tavrik Games"), sorted(games));
  EXPECT_EQ(TempDir::read(dir / StaleTemporaries::saves("nums.sav")), "keep");
}

TEST_F(StaleTemporaries, ASecondCopyRefusedByTheLockRemovesNothing) {
  plat::FileInstanceLock first;
  ASSERT_EQ(first.acquire(dir / games("Test Game/Test Game.lock")),
            plat::InstanceLock::Result::taken);
  engine = std::make_unique<HeadlessEngine>(options);
  ASSERT_EQ(engine->start.outcome, eng::startupoutcome::secondcopy);
  Names saves = saveskept;
  saves.insert(saves.end(), savesgone.begin(), savesgone.end());
  EXPECT_EQ(listed(games("Test Game/saves")), sorted(saves));
  Names games = gameskept;
  games.insert(games.end(), gamesgone.begin(), gamesgone.end());
  games.push_back("Test Game");
  EXPECT_EQ(listed("documents/Tavrik Games"), sorted(games));
}

}  // namespace
