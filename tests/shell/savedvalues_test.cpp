// The variables a game keeps in "nums.sav" and "strings.sav", on the headless driver with the
// program's own file writer on the machine's files, behind a disk slow enough that every write a
// tick asks for is still on its way when the test looks: a value saved reads back in the next
// command, the last of many saves in a tick is the one on disk, a failed write keeps the old file
// and is logged once, and every close leaves every value asked for on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scripting/dispatch.h"
#include "state/closing.h"
#include "state/settings.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/filesizelimit.h"
#include "support/gamelines.h"
#include "support/heldfiles.h"
#include "support/readstate.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using gamelines::Lines;

class SavedValues : public HeadlessTest {
 protected:
  // The engine goes before the disk its writer writes to.
  void TearDown() override { engine.reset(); }
  fs::path user() { return dir / "documents" / "Tavrik Games" / "Test Game"; }
  fs::path saves() { return user() / "saves"; }
  // A file of the saves folder as the disk holds it now.
  std::string disk(const std::string& name) { return TempDir::read(saves() / name); }

  // The test game with these cutscenes, started and played until its intro set "ready".
  void play(std::vector<Lines> cutscenes,
            const std::vector<std::pair<std::string, std::string>>& config = {}) {
    TestGame game;
    game.texts["game.003"] = gamelines::text(gamelines::game003(cutscenes));
    HeadlessOptions o = writetestgame(dir, game);
    o.writerfiles = &slowdisk;
    fs::permissions(o.program, fs::perms(0755));  // the editor link takes only a folder of ours
    fs::create_directories(user());
    for (const auto& [key, value] : config) eng::writesetting("config.cfg", user(), key, value);
    engine = std::make_unique<HeadlessEngine>(o);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(engine->rununtil([] { return gameint("ready").wert == 1; }, 2000));
  }
  // Whether a write of a file of the saves folder is still on its way.
  bool onitsway(const std::string& name) {
    return engine->writer.pending(saves() / name).has_value();
  }

  SlowFiles slowdisk{std::chrono::milliseconds(20)};
};

TEST_F(SavedValues, LoadInTheNextCommandReadsWhatTheSaveAskedFor) {
  play({{"//Cutscene intro", "setnum(score;41) setstring(motto;carpe diem)",
         "savenum(score) savestring(motto)", "setnum(score;0) setstring(motto;-)",
         "loadnum(score) loadstring(motto)", "setnum(ready;1)"}});
  EXPECT_EQ(gameint("score").wert, 41);
  EXPECT_EQ(gameint("motto").text, "carpe diem");
  EXPECT_TRUE(onitsway("strings.sav")) << "the loads came before the writes reached the disk";
  engine->writer.flush();
  EXPECT_EQ(disk("nums.sav"), "score = 41\r\n");
  EXPECT_EQ(disk("strings.sav"), "motto = carpe diem\r\n");
}

TEST_F(SavedValues, AHundredSavesOfOneNameInOneTickLeaveTheLastValueOnDisk) {
  Lines intro = {"//Cutscene intro"};
  for (int i = 0; i < 100; ++i) intro.push_back("setnum(n;+1) savenum(n)");
  intro.push_back("setnum(ready;1)");
  play({intro});
  EXPECT_EQ(tickof("setnum(ready;1)"), tickof("savenum(n)")) << "all in one tick";
  engine->writer.flush();
  EXPECT_EQ(disk("nums.sav"), "n = 100\r\n");
  EXPECT_LT(engine->writer.written(), 10u) << "the saves waiting took each other's place";
}

TEST_F(SavedValues, AFailedWriteKeepsTheOldFileAndIsLoggedOnce) {
  play({{"//Cutscene intro", "setnum(ready;1)", "wait(0.1)", "setnum(score;123456789)",
         "savenum(score)", "setnum(saved;1)"}});
  const std::string old = "score = 1\r\n";
  ASSERT_TRUE(eng::writesetting("nums.sav", saves(), "score", "1"));
  engine->writer.flush();
  {
    FileSizeLimit limit(old.size() + 2);
    ASSERT_TRUE(engine->rununtil([] { return gameint("saved").wert == 1; }, 100));
    engine->writer.flush();
  }
  testing::internal::CaptureStderr();
  engine->ticks(5);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(consolelines("nums.sav"), 1);
  EXPECT_EQ(disk("nums.sav"), old);
  for (const auto& entry : fs::directory_iterator(saves()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
        << entry.path() << " was left behind";
  eng::docommand("loadnum(score)");
  EXPECT_EQ(gameint("score").wert, 1) << "the old file is what the game reads";
}

// ---- Every close --------------------------------------------------------------------------------

struct SavedCloseCase {
  const char* name;
  void (*ask)(HeadlessEngine& engine, const fs::path& program);
};

void PrintTo(const SavedCloseCase& c, std::ostream* os) { *os << c.name; }

plat::WindowEvent closerequest() {
  plat::WindowEvent e;
  e.kind = plat::EventKind::closeRequested;
  return e;
}

class EveryClose : public SavedValues, public ::testing::WithParamInterface<SavedCloseCase> {};

// The game saves a number and a text every tick; read back from the disk the moment the window
// is gone, the files hold the values of the last tick that ran. Both files still have a write on
// its way when the close comes (on the slow disk the writes lag ticks behind the game).
TEST_P(EveryClose, LeavesEveryValueAskedForOnDisk) {
  play({{"//Cutscene intro", "setnum(ready;1)", "function(keep;*)"},
        {"//Cutscene keep", "setnum(n;+1) savenum(n) setstring(s;tick [n]) savestring(s)"}},
       {{"EditorLink", "1"}});
  engine->ticks(20);
  ASSERT_TRUE(onitsway("nums.sav") && onitsway("strings.sav"));
  GetParam().ask(*engine, dir / "program");
  ASSERT_TRUE(engine->rununtil([&] { return engine->destroyed(); }, 200));
  const std::string n = std::to_string(gameint("n").wert);
  EXPECT_EQ(disk("nums.sav"), "n = " + n + "\r\n");
  EXPECT_EQ(disk("strings.sav"), "s = tick " + n + "\r\n");
}

const SavedCloseCase kSavedCloses[] = {
    // A SIGTERM reaches the program as the same close request (SDL turns it into a quit event).
    {"close button", [](HeadlessEngine& e, const fs::path&) { e.inject(closerequest()); }},
    {"quit command", [](HeadlessEngine&, const fs::path&) { eng::docommand("quit()"); }},
    {"forced close", [](HeadlessEngine&, const fs::path&) { eng::askforcedclose(); }},
    {"editor's close file",
     [](HeadlessEngine&, const fs::path& program) { std::ofstream(program / "twowhales"); }},
};

INSTANTIATE_TEST_SUITE_P(SavedValues, EveryClose, ::testing::ValuesIn(kSavedCloses),
                         NameFrom<&SavedCloseCase::name>{});

}  // namespace
