// The saves folder, worked out in one place for everything that reads or writes there: the
// variable commands (strings.sav, nums.sav), the built-in menu (saves.ini, a slot's file) and the
// save games. With a user folder all of them find the same folder; without one (start-up has not
// found it, or it is no whole path) each says so on the console and touches no file, least of all
// one in the folder the program happens to run in.
#include "state/savesfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "gamefiles/savefile.h"
#include "gamefiles/savegame.h"
#include "input/menu.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "scripting/dispatch.h"
#include "state/errors.h"
#include "support/casename.h"
#include "support/enginefixture.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The engine's parts on the machine's files, run from a folder of the test's own, so that a
// file written by a relative path would show there.
class SavesFolderCallers : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::services().files = &plat::systemFiles();
    s().tempfolder = (dir / "temp").string();
    fs::create_directories(dir / "temp");
    runfrom = fs::current_path();
    fs::current_path(here.path());
  }
  void TearDown() override {
    fs::current_path(runfrom);
    EngineTest::TearDown();
  }
  // What the folder the program runs in holds, "" for nothing.
  static std::string listing(const fs::path& folder) {
    std::string names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      names += fs::relative(e.path(), folder).string() + " ";
    return names;
  }

  TempDir dir;
  TempDir here;  // where the program runs
  fs::path runfrom;
};

TEST_F(SavesFolderCallers, WithAUserFolderAllFindTheSameFolder) {
  s().userfolder = (dir / "user").string();
  const fs::path saves = dir / "user" / "saves";
  EXPECT_EQ(eng::savesfolder(), saves);
  EXPECT_EQ(eng::savefilepath(3), saves / "save.003");
  fs::create_directories(saves);

  eng::docommand("setnum(score;7)");
  eng::docommand("savenum(score)");
  s().slotnames[1] = "first";
  eng::writeslotnames();
  ASSERT_TRUE(eng::writesavegame(3));
  EXPECT_EQ(TempDir::read(saves / "nums.sav"), "score = 7\r\n");
  EXPECT_EQ(TempDir::read(saves / "saves.ini").substr(0, 7), "first\r\n");
  EXPECT_TRUE(fs::is_regular_file(saves / "save.003"));
  s().slotnames[1] = "changed";
  eng::readslotnames();
  EXPECT_EQ(s().slotnames.get(1), "first");
  EXPECT_EQ(listing(here.path()), "");
}

struct NoUserFolderCase {
  std::string name;
  std::string userfolder;
};

std::ostream& operator<<(std::ostream& out, const NoUserFolderCase& c) { return out << c.name; }

class SavesFolderWithoutUser : public SavesFolderCallers,
                               public ::testing::WithParamInterface<NoUserFolderCase> {
 protected:
  void SetUp() override {
    SavesFolderCallers::SetUp();
    s().userfolder = GetParam().userfolder;
  }
};

TEST_P(SavesFolderWithoutUser, IsAnErrorNamingTheUserFolder) {
  try {
    eng::savesfolder();
    FAIL() << "a saves folder without a user folder";
  } catch (const eng::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("no user folder"), std::string::npos) << e.what();
  }
  EXPECT_THROW(eng::savefilepath(3), eng::FileError);
  EXPECT_EQ(eng::savefilepath(eng::kRestartSlot), dir / "temp" / "restart.sav")
      << "the restart point lies in the scratch folder";
}

TEST_P(SavesFolderWithoutUser, TheVariableCommandsSaySoAndWriteNothing) {
  eng::docommand("setnum(score;7)");
  eng::docommand("setstring(motto;carpe diem)");
  for (const char* command :
       {"savenum(score)", "savestring(motto)", "loadnum(score)", "loadstring(motto)"}) {
    const int before = consolelines("no user folder");
    eng::docommand(command);
    EXPECT_EQ(consolelines("no user folder"), before + 1) << command;
  }
  EXPECT_EQ(gameint("score").wert, 7) << "nothing was loaded";
  EXPECT_EQ(gameint("motto").text, "carpe diem");
  EXPECT_EQ(listing(here.path()), "");
}

TEST_P(SavesFolderWithoutUser, TheMenuSaysSoAndKeepsItsNames) {
  s().slotnames[1] = "kept";
  eng::readslotnames();
  EXPECT_EQ(consolelines("saves.ini: the saves folder is not known"), 1);
  EXPECT_EQ(s().slotnames.get(1), "kept");
  eng::writeslotnames();
  EXPECT_EQ(consolelines("saves.ini: the saves folder is not known"), 2);
  EXPECT_EQ(listing(here.path()), "");
}

TEST_P(SavesFolderWithoutUser, ASaveOrALoadSaysSoAndWritesNothing) {
  EXPECT_FALSE(eng::writesavegame(3));
  EXPECT_EQ(consolelines("Slot 3: could not save (the saves folder is not known"), 1);
  EXPECT_FALSE(eng::savereadable(3));
  const eng::Loadoutcome load = eng::loadsavedgame(3);
  EXPECT_FALSE(load.loaded);
  EXPECT_FALSE(load.armed);
  EXPECT_EQ(consolelines("Saveslot 3 could not be read: the saves folder is not known"), 2);
  EXPECT_TRUE(eng::writesavegame(eng::kRestartSlot)) << "the restart point needs no user folder";
  EXPECT_EQ(listing(here.path()), "");
}

INSTANTIATE_TEST_SUITE_P(SavesFolder, SavesFolderWithoutUser,
                         ::testing::Values(NoUserFolderCase{"Empty", ""},
                                           NoUserFolderCase{"Relative", "Tavrik Games/Game"}),
                         testing_support::NameFrom<&NoUserFolderCase::name>{});

}  // namespace
