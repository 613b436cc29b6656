/*
 * Tests FileInstanceLock, which holds a lock on a named file, and the probe
 * plat::lockHeldElsewhere. A holder that acquires again still gets taken. Another object asking
 * for the same path gets heldElsewhere, even in the same process, while other paths stay
 * independent. Release frees the path for a new object. A process that dies holding the lock
 * leaves it free, an unopenable path fails with an error naming the file, and probing never takes
 * the lock.
 */
#include "platform/files/fileinstancelock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "support/tempdir.h"

using plat::FileInstanceLock;
using Result = plat::InstanceLock::Result;
using testing_support::TempDir;

namespace {

TEST(InstanceLock, OneHolderAtATime) {
  TempDir dir;
  FileInstanceLock first, second;
  EXPECT_EQ(first.acquire(dir / "Game.lock"), Result::taken);
  EXPECT_TRUE(first.held());
  EXPECT_EQ(first.acquire(dir / "Game.lock"), Result::taken);  // again: still ours
  EXPECT_EQ(second.acquire(dir / "Game.lock"), Result::heldElsewhere);
  EXPECT_FALSE(second.held());
  EXPECT_EQ(second.acquire(dir / "Other.lock"), Result::taken);  // another game
  first.release();
  FileInstanceLock third;
  EXPECT_EQ(third.acquire(dir / "Game.lock"), Result::taken);
}

TEST(InstanceLock, ACrashedHolderLeavesTheLockFree) {
  TempDir dir;
  int ready[2];
  // The pipe makes the parent wait until the child has tried the lock and reported 'y' or 'n'.
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    FileInstanceLock lock;
    char ok = lock.acquire(dir / "Game.lock") == Result::taken ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    std::abort();  // dies holding the lock
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  int status = 0;
  waitpid(child, &status, 0);
  // std::abort runs no destructors, so the child never released the lock; it is free afterwards
  // only because the process ended.
  EXPECT_TRUE(WIFSIGNALED(status));
  FileInstanceLock after;
  EXPECT_EQ(after.acquire(dir / "Game.lock"), Result::taken);
  close(ready[0]);
  close(ready[1]);
}

TEST(InstanceLock, AnUnopenableFileFailsWithItsName) {
  TempDir dir;
  FileInstanceLock lock;
  // The directory missing does not exist, so the lock file cannot be created.
  EXPECT_EQ(lock.acquire(dir / "missing" / "Game.lock"), Result::failed);
  EXPECT_NE(lock.error().find("Game.lock"), std::string::npos) << lock.error();
  EXPECT_FALSE(lock.held());
}

TEST(InstanceLock, AnotherHolderIsSeenWithoutDisturbingIt) {
  TempDir dir;
  FileInstanceLock holder;
  EXPECT_FALSE(plat::lockHeldElsewhere(dir / "Game.lock")) << "no file holds nothing";
  ASSERT_EQ(holder.acquire(dir / "Game.lock"), Result::taken);
  EXPECT_TRUE(plat::lockHeldElsewhere(dir / "Game.lock"));
  EXPECT_TRUE(holder.held());
  holder.release();
  EXPECT_FALSE(plat::lockHeldElsewhere(dir / "Game.lock")) << "the file stays, the lock is gone";
  FileInstanceLock next;
  EXPECT_EQ(next.acquire(dir / "Game.lock"), Result::taken) << "the test took nothing away";
}

}  // namespace
