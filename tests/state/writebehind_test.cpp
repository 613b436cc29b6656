// Files written behind the tick, as the engine's file helpers see them: a read of a file whose
// write still waits gives the new content, a setting written reads back at once, a file the
// writer has written is read without a look at the disk, and whatever reads or writes past the
// writer (a listing, a file written at once) comes after the writes asked before it. The writer is
// the program's own, on the machine's files behind a gate that holds its thread where a test must
// know what still waits.
#include "state/writebehind.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/files.h"
#include "platform/files/asyncfilewriter.h"
#include "platform/registry.h"
#include "state/errors.h"
#include "state/mainvars.h"
#include "state/settings.h"
#include "state/textfile.h"
#include "support/filesizelimit.h"
#include "support/heldfiles.h"
#include "support/readstate.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeldFiles;
using testing_support::TempDir;

class WriteBehind : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().writer = writer.get();
  }
  void TearDown() override {
    plat::resetServices();
    files.open();
  }
  std::string disk(const std::string& name) { return TempDir::read(dir / name); }

  TempDir dir;
  HeldFiles files;
  std::unique_ptr<plat::AsyncFileWriter> writer = std::make_unique<plat::AsyncFileWriter>(files);
};

TEST_F(WriteBehind, ASettingReadsBackAtOnceWhileItsWriteWaits) {
  dir.write("nums.sav", "a = 1\r\nb = 2\r\n");
  ASSERT_TRUE(eng::writesetting("nums.sav", dir.path(), "a", "5"));
  files.waitentered(1);
  EXPECT_EQ(eng::readsetting("nums.sav", dir.path(), "a"), "5");
  ASSERT_TRUE(eng::writesetting("nums.sav", dir.path(), "c", "7"));
  ASSERT_TRUE(eng::writesetting("strings.sav", dir.path(), "name", "new"));
  EXPECT_EQ(eng::readsetting("nums.sav", dir.path(), "c"), "7") << "built on the waiting content";
  EXPECT_EQ(eng::readsetting("strings.sav", dir.path(), "name"), "new") << "a file not there yet";
  EXPECT_TRUE(eng::isfile(dir / "strings.sav"));
  EXPECT_EQ(disk("nums.sav"), "a = 1\r\nb = 2\r\n") << "nothing has reached the disk";
  files.open();
  writer->flush();
  EXPECT_EQ(disk("nums.sav"), "a = 5\r\nb = 2\r\nc = 7\r\n");
  EXPECT_EQ(disk("strings.sav"), "name = new\r\n");
}

// The writer's thread replaces and syncs the file while the tick goes on reading and writing it:
// the tick takes the file from what the writer wrote (a read of a file being synced can sleep),
// until the file is written past the writer.
TEST_F(WriteBehind, AFileTheWriterWroteIsReadFromWhatItWroteUntilWrittenPastIt) {
  plat::services().files = &files;
  files.open();
  ASSERT_TRUE(eng::writesetting("nums.sav", dir.path(), "a", "1"));
  writer->flush();
  const int looks = files.looks();
  EXPECT_EQ(eng::readsetting("nums.sav", dir.path(), "a"), "1");
  ASSERT_TRUE(eng::writesetting("nums.sav", dir.path(), "b", "2"));
  EXPECT_EQ(files.looks(), looks) << "the disk was looked at";
  eng::writefileatomic(dir / "nums.sav", "a = 3\r\n");
  EXPECT_EQ(eng::readsetting("nums.sav", dir.path(), "a"), "3") << "written past the writer";
  EXPECT_EQ(eng::readsetting("nums.sav", dir.path(), "b"), "-1");
}

TEST_F(WriteBehind, AFileWrittenAtOnceComesAfterTheWritesAskedBeforeIt) {
  plat::services().files = &files;  // the write at once goes through the same gate
  files.open();
  eng::writefilelater(dir / "nums.sav", "first");
  eng::writefileatomic(dir / "save.001", "second");
  EXPECT_EQ(files.writes(),
            (std::vector<HeldFiles::Write>{{"nums.sav", "first"}, {"save.001", "second"}}));
  EXPECT_EQ(disk("nums.sav"), "first");
  EXPECT_EQ(disk("save.001"), "second");
}

// An archive that unpacks nothing but notes what the folder held when it was asked to.
class LookingArchive : public plat::Archive {
 public:
  bool isOpen() const override { return true; }
  std::vector<std::string> list() const override { return {}; }
  int extract(const std::vector<std::string>&, const fs::path& folder) override {
    seen = plat::systemFiles().list(folder);
    return 0;
  }
  std::optional<std::string> read(std::string_view) override { return std::nullopt; }
  std::vector<std::string> seen;
};

TEST_F(WriteBehind, AListingAndAnUnpackSeeTheFolderAsTheWritesLeaveIt) {
  files.open();
  dir.write("a", "");
  eng::writefilelater(dir / "b", "b");
  EXPECT_EQ(eng::listfolder(dir.path()), (std::vector<std::string>{"a", "b"}));
  eng::writefilelater(dir / "c", "c");
  LookingArchive archive;
  eng::unpackinto(archive, {"*"}, dir.path());
  EXPECT_EQ(archive.seen, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(WriteBehind, AFailureIsLoggedOnceByTheMainThread) {
  files.open();
  dir.write("nums.sav", "a = 1\r\n");
  {
    testing_support::FileSizeLimit limit(8);
    eng::writesetting("nums.sav", dir.path(), "a", "123456789");
    writer->flush();
  }
  EXPECT_EQ(testing_support::consolelines("nums.sav"), 0) << "the thread logs nothing";
  testing::internal::CaptureStderr();
  eng::reportwritefailures();
  eng::reportwritefailures();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing_support::consolelines("nums.sav"), 1);
  EXPECT_EQ(eng::readsetting("nums.sav", dir.path(), "a"), "1") << "the old file is kept";
}

TEST_F(WriteBehind, WithoutAWriterTheFileIsWrittenAtOnce) {
  plat::services().writer = nullptr;
  EXPECT_TRUE(eng::writefilelater(dir / "f", "now"));
  EXPECT_EQ(disk("f"), "now");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(eng::writefilelater(dir / "missing" / "f", "never"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing_support::consolelines("missing"), 1);
}

}  // namespace
