// The file writer on the machine's files, with a gate before each replacement where a test must
// know what still waits: the order writes reach the disk in, a newer content taking an older
// one's place, what pending() gives while a write waits or runs and content() after it,
// flushes of everything and of one folder, failures handed to the main thread once, and the
// writer going only once everything asked for is on disk.
#include "platform/filewriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/filesizelimit.h"
#include "support/heldfiles.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeldFiles;
using testing_support::TempDir;
using Writes = std::vector<HeldFiles::Write>;

class FileWriterTest : public ::testing::Test {
 protected:
  // Whatever a test left behind the gate is written before the writer goes.
  void TearDown() override {
    files.open();
    writer.reset();
  }
  std::string disk(const std::string& name) { return TempDir::read(dir / name); }

  TempDir dir;
  HeldFiles files;
  std::unique_ptr<plat::FileWriter> writer = std::make_unique<plat::FileWriter>(files);
};

TEST_F(FileWriterTest, WritesReachTheDiskInTheOrderAskedANewerContentInTheOlderOnesPlace) {
  writer->write(dir / "a", "a1");
  files.waitentered(1);  // a1 is being written: what follows waits behind it
  writer->write(dir / "b", "b1");
  writer->write(dir / "c", "c1");
  writer->write(dir / "b", "b2");
  writer->write(dir / "a", "a2");  // a1 has started: a2 comes after everything asked before it
  files.open();
  writer->flush();
  EXPECT_EQ(files.writes(), (Writes{{"a", "a1"}, {"b", "b2"}, {"c", "c1"}, {"a", "a2"}}));
  EXPECT_EQ(disk("a"), "a2");
  EXPECT_EQ(disk("b"), "b2");
  EXPECT_EQ(disk("c"), "c1");
  EXPECT_EQ(writer->written(), 4u);
}

TEST_F(FileWriterTest, PendingGivesTheNewestContentUntilItsWriteHasFinished) {
  fs::create_directory(dir / "saves");
  const fs::path file = dir / "saves" / "nums.sav";
  EXPECT_EQ(writer->pending(file), std::nullopt);
  writer->write(file, "1");
  files.waitentered(1);
  EXPECT_EQ(writer->pending(file), "1") << "being written";
  writer->write(file, "2");
  EXPECT_EQ(writer->pending(file), "2") << "waiting behind the write of 1";
  EXPECT_EQ(writer->pending(dir / "saves" / "." / "nums.sav"), "2") << "another spelling";
  EXPECT_EQ(writer->content(file), "2");
  EXPECT_EQ(writer->pending(dir / "saves" / "strings.sav"), std::nullopt);
  EXPECT_FALSE(fs::exists(file));
  files.open();
  writer->flush();
  EXPECT_EQ(writer->pending(file), std::nullopt);
  EXPECT_EQ(disk("saves/nums.sav"), "2");
}

// content() gives the newest content asked for a file, written or not, so a read need not look
// at the disk the thread is syncing; a failed write, once taken, leaves the file to the disk again
// (unless a newer content was asked for since), and so does forget().
TEST_F(FileWriterTest, ContentGivesTheNewestContentAskedUntilItFailsOrIsForgotten) {
  files.open();
  const fs::path file = dir / "nums.sav";
  EXPECT_EQ(writer->content(file), std::nullopt) << "never asked";
  writer->write(file, "1");
  EXPECT_EQ(writer->content(file), "1") << "asked";
  writer->flush();
  EXPECT_EQ(writer->content(dir / "." / "nums.sav"), "1") << "written";
  {
    testing_support::FileSizeLimit limit(8);
    writer->write(file, std::string(100, 'x'));
    writer->write(dir / "b", std::string(100, 'y'));
    writer->flush();
  }
  writer->write(dir / "b", "2");
  EXPECT_EQ(writer->takeFailures().size(), 2u);
  EXPECT_EQ(writer->content(file), std::nullopt) << "the failed write was the last asked";
  EXPECT_EQ(disk("nums.sav"), "1");
  EXPECT_EQ(writer->content(dir / "b"), "2") << "asked for after the write that failed";
  writer->flush();
  writer->forget(dir / "b");
  EXPECT_EQ(writer->content(dir / "b"), std::nullopt) << "forgotten";
  EXPECT_EQ(disk("b"), "2");
}

TEST_F(FileWriterTest, AFolderFlushWaitsForItsWritesAndThoseAskedBeforeThem) {
  for (const char* folder : {"x", "y", "z"}) fs::create_directory(dir / folder);
  writer->write(dir / "x" / "f", "x");
  files.waitentered(1);
  writer->flush(dir / "z");  // nothing waits there: back at once, the gate still closed
  writer->flush(dir / "y");
  writer->write(dir / "y" / "g", "y");
  files.open();
  writer->flush(dir / "y" / "");
  EXPECT_EQ(disk("y/g"), "y");
  EXPECT_EQ(disk("x/f"), "x") << "asked before the write into y";
}

TEST_F(FileWriterTest, AFailedWriteKeepsTheOldFileAndIsHandedOverOnce) {
  files.open();
  dir.write("nums.sav", "old");
  {
    testing_support::FileSizeLimit limit(8);
    writer->write(dir / "nums.sav", std::string(100, 'x'));
    writer->write(dir / "missing" / "strings.sav", "new");
    writer->flush();
  }
  std::vector<std::string> failures = writer->takeFailures();
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("nums.sav"), std::string::npos) << failures[0];
  EXPECT_NE(failures[1].find("strings.sav"), std::string::npos) << failures[1];
  EXPECT_TRUE(writer->takeFailures().empty());
  EXPECT_EQ(disk("nums.sav"), "old");
  EXPECT_EQ(files.list(dir.path()), std::vector<std::string>{"nums.sav"});
  EXPECT_EQ(writer->content(dir / "nums.sav"), std::nullopt) << "the old file is read again";
}

TEST_F(FileWriterTest, GoingAwayWritesEverythingStillWaiting) {
  for (int i = 0; i < 20; ++i) writer->write(dir / std::to_string(i), std::to_string(i * i));
  files.waitentered(1);
  files.open();
  writer.reset();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(disk(std::to_string(i)), std::to_string(i * i)) << i;
}

// The main thread asks and reads while the thread writes: every read gives the last content
// asked, and the disk ends with it.
TEST_F(FileWriterTest, ReadsBesideTheWritingThreadGiveTheLastContentAsked) {
  files.open();
  for (int i = 0; i < 2000; ++i) {
    const fs::path file = dir / std::to_string(i % 5);
    writer->write(file, std::to_string(i));
    std::optional<std::string> now = writer->pending(file);
    ASSERT_TRUE(!now || *now == std::to_string(i)) << i << ": " << *now;
    if (i % 100 == 0) writer->flush(dir.path());
  }
  writer->flush();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(disk(std::to_string(k)), std::to_string(1995 + k));
}

}  // namespace
