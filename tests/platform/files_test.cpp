// The machine's file service: whole-file reads, atomic replacement, folders, and the questions
// the engine asks of a path (is a file there, is anything there, move it).
#include "platform/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/endedprocess.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;
using testing_support::endedprocessid;
using testing_support::runningprocessid;
using testing_support::TempDir;
using testing_support::thisprocessid;

namespace {

plat::Files& files() { return plat::systemFiles(); }

TEST(SystemFiles, ReadsAWholeFileAndRefusesAFolderOrNothing) {
  TempDir dir;
  const std::string bytes("a\0b\r\nc", 6);
  dir.write("f.bin", bytes);
  fs::create_directory(dir / "folder");

  std::string got, error;
  ASSERT_TRUE(files().read(dir / "f.bin", got, error)) << error;
  EXPECT_EQ(got, bytes);

  for (const char* name : {"folder", "missing"}) {
    got = "old";
    error.clear();
    EXPECT_FALSE(files().read(dir / name, got, error)) << name;
    EXPECT_TRUE(got.empty()) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
}

TEST(SystemFiles, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  TempDir dir;
  dir.write("f.txt", "old contents that are longer");
  std::string error;
  ASSERT_TRUE(files().writeAtomic(dir / "f.txt", "new", error)) << error;
  EXPECT_EQ(TempDir::read(dir / "f.txt"), "new");
  EXPECT_EQ(files().list(dir.path()), std::vector<std::string>{"f.txt"});
}

TEST(SystemFiles, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempDir dir;
  // A folder where the file should go cannot be replaced by a file.
  fs::create_directories(dir / "slot" / "inside");
  std::string error;
  EXPECT_FALSE(files().writeAtomic(dir / "slot", "bytes", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir / "slot" / "inside"));
  // A folder that does not exist gets no file and no temporary file.
  error.clear();
  EXPECT_FALSE(files().writeAtomic(dir / "missing" / "f.txt", "bytes", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(files().list(dir.path()), std::vector<std::string>{"slot"});
}

TEST(SystemFiles, FoldersAreMadeWithTheirParentsAndListedSorted) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(files().makeFolder(dir / "a" / "b", error)) << error;
  ASSERT_TRUE(files().makeFolder(dir / "a" / "b", error)) << "an existing folder is fine";
  dir.write("a/zeta", "");
  dir.write("a/Alpha", "");
  EXPECT_EQ(files().list(dir / "a"), (std::vector<std::string>{"Alpha", "b", "zeta"}));
  EXPECT_TRUE(files().list(dir / "nothing").empty());

  dir.write("plain", "");
  EXPECT_FALSE(files().makeFolder(dir / "plain", error)) << "a file is not a folder";
  EXPECT_FALSE(error.empty());
}

struct PathCase {
  const char* name;
  bool isfile;
  bool exists;
};

TEST(SystemFiles, TellsWhatStandsAtAPath) {
  TempDir dir;
  dir.write("file", "x");
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "file", dir / "link_to_file");
  fs::create_symlink(dir / "gone", dir / "dangling_link");
  const PathCase cases[] = {
      {"file", true, true},           {"folder", false, true}, {"link_to_file", true, true},
      {"dangling_link", false, true},  // a name is taken even when its link leads nowhere
      {"missing", false, false},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(files().isFile(dir / c.name), c.isfile) << c.name;
    EXPECT_EQ(files().exists(dir / c.name), c.exists) << c.name;
  }
}

TEST(SystemFiles, RenameReplacesTheTargetOrSaysWhyNot) {
  TempDir dir;
  dir.write("from", "new");
  dir.write("to", "old");
  std::string error;
  ASSERT_TRUE(files().rename(dir / "from", dir / "to", error)) << error;
  EXPECT_EQ(TempDir::read(dir / "to"), "new");
  EXPECT_FALSE(files().exists(dir / "from"));

  EXPECT_FALSE(files().rename(dir / "from", dir / "to", error));
  EXPECT_NE(error.find("from"), std::string::npos) << error;
  EXPECT_EQ(TempDir::read(dir / "to"), "new");
}

// A write cut off (the program killed, the power lost) leaves its hidden temporary file beside
// the target: ".", the name, ".tmp", the process id, "-", a counter. In a folder no other process
// writes into (the caller holds its lock), those of the files named go whoever made them, but
// this process's own; the temporaries of other files, look-alikes, links and folders stay.
TEST(SystemFiles, StaleTemporariesOfTheFilesNamedAreRemovedAndNothingElse) {
  TempDir dir;
  const std::string ended = endedprocessid(), running = runningprocessid();
  const std::vector<std::string> stale = {
      ".save.001.tmp4242-0", ".save.001.tmp1-18446744073709551615", ".nums.sav.tmp" + ended + "-3",
      ".nums.sav.tmp" + running + "-3", ".nums.sav.tmp99999999999999999999-1"};
  std::vector<std::string> kept = {"save.001",
                                   "nums.sav",
                                   ".save.001",
                                   ".save.001.tmp",
                                   ".save.001.tmp12",
                                   ".save.001.tmp12-",
                                   ".save.001.tmp-3",
                                   ".save.001.tmpx-3",
                                   ".save.001.tmp12-3.bak",
                                   ".nums.sav.tmpnotes",
                                   ".nums.sav.tmp" + thisprocessid() + "-5",
                                   ".tmp12-3",
                                   "save.001.tmp12-3",
                                   ".save.002.tmp12-3",
                                   ".save.0012.tmp12-3",
                                   "strings.sav",
                                   ".strings.sav.tmp" + ended + "-3"};
  for (const std::string& name : stale) dir.write(name, "cut off");
  for (const std::string& name : kept) dir.write(name, "keep");
  fs::create_directory(dir / ".save.001.tmp7-7");
  fs::create_symlink(dir / "strings.sav", dir / ".save.001.tmp8-8");
  kept.insert(kept.end(), {".save.001.tmp7-7", ".save.001.tmp8-8"});
  std::sort(kept.begin(), kept.end());

  files().removeStaleTemporaries(
      dir.path(), [](std::string_view name) { return name == "save.001" || name == "nums.sav"; });
  EXPECT_EQ(files().list(dir.path()), kept);
  EXPECT_EQ(TempDir::read(dir / "strings.sav"), "keep") << "a link's target is not touched";
}

// A write of a file first removes what a write of the same file left behind in a process that no
// longer runs; a process that runs may be writing it (another game writes the running marker
// too), and this process's own may be a write on its way on another thread.
TEST(SystemFiles, AWriteRemovesWhatAnEndedProcessLeftOfTheSameFile) {
  TempDir dir;
  const std::string ended = endedprocessid();
  const std::vector<std::string> stale = {".nums.sav.tmp" + ended + "-1", ".nums.sav.tmp0-2",
                                          ".nums.sav.tmp99999999999999999999-3"};
  std::vector<std::string> kept = {".nums.sav.tmp" + runningprocessid() + "-1",
                                   ".nums.sav.tmp" + thisprocessid() + "-999999",
                                   ".nums.sav.tmpnotes",
                                   ".strings.sav.tmp" + ended + "-1",
                                   ".nums.sav.bak.tmp" + ended + "-1",
                                   "notes.txt"};
  for (const std::string& name : stale) dir.write(name, "cut off");
  for (const std::string& name : kept) dir.write(name, "keep");
  fs::create_directory(dir / (".nums.sav.tmp" + ended + "-9"));
  kept.insert(kept.end(), {"nums.sav", ".nums.sav.tmp" + ended + "-9"});
  std::sort(kept.begin(), kept.end());

  std::string error;
  ASSERT_TRUE(files().writeAtomic(dir / "nums.sav", "a = 1\r\n", error)) << error;
  EXPECT_EQ(files().list(dir.path()), kept);
  EXPECT_EQ(TempDir::read(dir / "nums.sav"), "a = 1\r\n");
}

}  // namespace
