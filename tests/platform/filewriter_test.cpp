// The file writer on the machine's files, with a gate before each replacement where a test must
// know what still waits: the order writes reach the disk in, a newer content taking an older
// one's place, what pending() gives while a write waits or runs and content() after it,
// flushes of everything and of one folder, failures handed to the main thread once, and the
// writer going only once everything asked for is on disk.
#include "platform/files/asyncfilewriter.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/casename.h"
#include "support/filesizelimit.h"
#include "support/heldfiles.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeldFiles;
using testing_support::TempDir;
using Writes = std::vector<HeldFiles::Write>;

// A call made on a thread of its own, for a call that must wait for the writer's thread: the
// test lets that thread go on only once the call either has returned (it did not wait) or sleeps
// inside (it waits), so whether it waited shows without timing anything. `after` runs on the
// same thread right after the call returns, looking at what the call waited for.
class WaitingCall {
 public:
  WaitingCall(std::function<void()> call, std::function<void()> after)
      : thread_([this, call = std::move(call), after = std::move(after)] {
          tid_ = static_cast<long>(::syscall(SYS_gettid));
          started_ = true;
          call();
          after();
          returned_ = true;
        }) {}
  ~WaitingCall() { thread_.join(); }

  // Returns once the call has returned or sleeps (on the writer's condition: nothing else in
  // the call can sleep, the writer's thread holding no lock while it stands at the gate).
  void returnedorasleep() const {
    while (!returned_ && !(started_ && asleep())) std::this_thread::yield();
  }
  bool returned() const { return returned_; }

 private:
  // The thread's state in /proc: "S" while it sleeps.
  bool asleep() const {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid_.load()) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
  }

  std::atomic<long> tid_{0};
  std::atomic<bool> started_{false}, returned_{false};
  std::thread thread_;
};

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
  std::unique_ptr<plat::AsyncFileWriter> writer = std::make_unique<plat::AsyncFileWriter>(files);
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

// The machine's files with a gate for each file name: a write stands at its file's gate until
// the test lets that name through, so a test decides which write has finished when it looks.
class NameGatedFiles : public plat::SystemFiles {
 public:
  bool writeAtomic(const fs::path& file, std::string_view bytes, std::string& error) override {
    const std::string name = file.filename().string();
    {
      std::unique_lock<std::mutex> hold(lock_);
      entered_.push_back(name);
      changed_.notify_all();
      changed_.wait(hold, [&] { return std::count(through_.begin(), through_.end(), name) > 0; });
    }
    return plat::SystemFiles::writeAtomic(file, bytes, error);
  }
  void letthrough(const std::string& name) {
    std::lock_guard<std::mutex> hold(lock_);
    through_.push_back(name);
    changed_.notify_all();
  }
  // Returns once a write of the file has reached its gate.
  void waitentered(const std::string& name) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return std::count(entered_.begin(), entered_.end(), name) > 0; });
  }
  std::vector<std::string> entered() {
    std::lock_guard<std::mutex> hold(lock_);
    return entered_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> entered_, through_;
};

// A write made while an older one is held at its gate: the flush that asks for everything (or
// for the folder) returns only once the newest content asked, the one that took the older
// content's place in the queue, is on the disk; not at once, and not when the older write ends.
struct FlushWaitCase {
  std::string name;
  bool wholeflush;  // flush() instead of flush(folder of the file)
};

std::ostream& operator<<(std::ostream& out, const FlushWaitCase& c) { return out << c.name; }

class FileWriterFlushWaits : public ::testing::TestWithParam<FlushWaitCase> {
 protected:
  void TearDown() override {
    for (const char* name : {"f", "g"}) files.letthrough(name);
    writer.reset();
  }
  TempDir dir;
  NameGatedFiles files;
  std::unique_ptr<plat::AsyncFileWriter> writer = std::make_unique<plat::AsyncFileWriter>(files);
};

TEST_P(FileWriterFlushWaits, ForTheNewerContentInTheOlderOnesPlace) {
  for (const char* folder : {"x", "y"}) fs::create_directory(dir / folder);
  writer->write(dir / "x" / "f", "x1");
  files.waitentered("f");  // x1 is being written, held at its gate
  writer->write(dir / "y" / "g", "y1");
  writer->write(dir / "y" / "g", "y2");  // takes y1's place
  std::string seen;
  {
    WaitingCall flush([&] { GetParam().wholeflush ? writer->flush() : writer->flush(dir / "y"); },
                      [&] { seen = TempDir::read(dir / "y" / "g"); });
    flush.returnedorasleep();
    EXPECT_FALSE(flush.returned()) << "returned with every write held";
    files.letthrough("f");
    // Once g is at its gate, x1 has finished and the flush has been woken for it: it either
    // returns or sleeps again, g still held.
    files.waitentered("g");
    flush.returnedorasleep();
    EXPECT_FALSE(flush.returned()) << "returned once the older write ended, g still held";
    files.letthrough("g");
  }
  EXPECT_EQ(seen, "y2");
  EXPECT_EQ(files.entered(), (std::vector<std::string>{"f", "g"})) << "y1 never written";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, FileWriterFlushWaits,
                         ::testing::Values(FlushWaitCase{"Everything", true},
                                           FlushWaitCase{"TheFolder", false}),
                         testing_support::NameFrom<&FlushWaitCase::name>{});

// A save game or an unpack reads a folder once its flush returns: a file there still being
// replaced (taken off the queue, not finished) is waited for as well as one that waits.
TEST_F(FileWriterTest, AFolderFlushWaitsForTheWriteInFlightThere) {
  for (const char* folder : {"x", "y"}) fs::create_directory(dir / folder);
  writer->write(dir / "x" / "f", "x");
  files.waitentered(1);  // being written, held at the gate; nothing else waits
  std::string seen;
  unsigned long long written = 0;
  {
    WaitingCall flush([&] { writer->flush(dir / "x" / ""); },
                      [&] { seen = disk("x/f"), written = writer->written(); });
    flush.returnedorasleep();
    EXPECT_FALSE(flush.returned()) << "returned while x/f was being replaced";
    files.open();
  }
  EXPECT_EQ(seen, "x");
  EXPECT_EQ(written, 1u);
  writer->flush(dir / "y");  // nothing was ever asked there: back at once
}

// A failed write is reported once: the next take or poll has nothing, and a write that succeeds
// after it is no failure, whichever way the main thread asks.
struct FailureTakeCase {
  std::string name;
  bool poll;  // pollFailures() (the tick) instead of takeFailures()
};

std::ostream& operator<<(std::ostream& out, const FailureTakeCase& c) { return out << c.name; }

class FileWriterFailuresOnce : public FileWriterTest,
                               public ::testing::WithParamInterface<FailureTakeCase> {
 protected:
  // The writer's thread sleeps once a flush has returned, so a poll finds the lock free.
  std::vector<std::string> take() {
    return GetParam().poll ? writer->pollFailures() : writer->takeFailures();
  }
};

TEST_P(FileWriterFailuresOnce, AndNeverForALaterWrite) {
  files.open();
  {
    testing_support::FileSizeLimit limit(8);
    writer->write(dir / "nums.sav", std::string(100, 'x'));
    writer->flush();
  }
  const std::vector<std::string> failed = take();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("nums.sav"), std::string::npos) << failed[0];
  EXPECT_EQ(take(), std::vector<std::string>{}) << "taken already";
  for (const char* content : {"1", "2"}) {
    writer->write(dir / "nums.sav", content);
    writer->flush();
    EXPECT_EQ(take(), std::vector<std::string>{}) << "the write of " << content << " succeeded";
  }
  EXPECT_EQ(disk("nums.sav"), "2");
}

INSTANTIATE_TEST_SUITE_P(FileWriter, FileWriterFailuresOnce,
                         ::testing::Values(FailureTakeCase{"Taken", false},
                                           FailureTakeCase{"Polled", true}),
                         testing_support::NameFrom<&FailureTakeCase::name>{});

// The newer content that took an older one's place fails: it was the last one asked for the
// file, so the main thread reads the file from the disk again (the old file); when the failed
// content is not the last asked, the newest stays.
TEST_F(FileWriterTest, AFailedContentInAnOlderOnesPlaceIsForgottenAsTheLastAsked) {
  dir.write("nums.sav", "old");
  writer->write(dir / "a", "a");
  files.waitentered(1);  // the writes below wait behind a
  writer->write(dir / "nums.sav", "1");
  writer->write(dir / "nums.sav", std::string(100, 'x'));  // takes the place of "1"
  writer->write(dir / "b", "1");
  writer->write(dir / "b", std::string(100, 'y'));
  {
    testing_support::FileSizeLimit limit(8);
    files.open();
    writer->flush();
  }
  writer->write(dir / "b", "2");  // asked after the failed one
  EXPECT_EQ(writer->takeFailures().size(), 2u);
  EXPECT_EQ(writer->content(dir / "nums.sav"), std::nullopt);
  EXPECT_EQ(disk("nums.sav"), "old");
  EXPECT_EQ(writer->content(dir / "b"), "2");
  writer->flush();  // the thread may or may not have made the last write yet: let it
  EXPECT_EQ(files.writes(), (Writes{{"a", "a"},
                                    {"nums.sav", std::string(100, 'x')},
                                    {"b", std::string(100, 'y')},
                                    {"b", "2"}}))
      << "each newer content in its older one's place, never the older";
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

// How far the writer has got, as the program's end without its close reads it, without the
// lock: a write counts as handed once it is in the thread's queue and as finished once made (or
// failed), in the order handed; a newer content for a file whose write still waits takes the
// older one's place and counts no more.
TEST(FileWriterProgress, CountsTheWritesHandedAndFinished) {
  TempDir dir;
  HeldFiles files;
  plat::WriterProgress progress;
  plat::AsyncFileWriter writer(files, &progress);
  writer.write(dir / "a", "1");
  // Handed over once the writer's lock was free: a write that found it busy waits for a later
  // call.
  while (progress.handed.load() < 1) writer.pollFailures();
  files.waitentered(1);  // the thread stands inside a's write
  writer.write(dir / "b", "1");
  writer.write(dir / "b", "2");
  writer.write(dir / "c", "1");
  writer.pollFailures();
  EXPECT_EQ(progress.handed.load(), 3u);
  EXPECT_EQ(progress.finished.load(), 0u);
  files.open();
  writer.flush();
  EXPECT_EQ(progress.finished.load(), 3u);
  EXPECT_EQ(TempDir::read(dir / "b"), "2");
}
