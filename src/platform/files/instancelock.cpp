/*
 * Holds an exclusive, non-blocking flock on a lock file for as long as the descriptor stays open,
 * and can test from outside whether another open holds it.
 */
#include "platform/files/fileinstancelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

FileInstanceLock::~FileInstanceLock() { release(); }

InstanceLock::Result FileInstanceLock::acquire(const std::filesystem::path& lockFile) {
  // A second acquire while held reports success without opening again.
  if (fd_ >= 0) return Result::taken;
  error_.clear();
  // O_NOFOLLOW refuses a symbolic link placed at the lock file's name.
  int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = lockFile.string() + ": cannot open the lock file (" + std::strerror(errno) + ")";
    return Result::failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    // Another holder is not an error, so error_ stays empty.
    if (err == EWOULDBLOCK) return Result::heldElsewhere;
    error_ = lockFile.string() + ": cannot lock the file (" + std::strerror(err) + ")";
    return Result::failed;
  }
  fd_ = fd;
  return Result::taken;
}

void FileInstanceLock::release() {
  if (fd_ < 0) return;
  close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

bool lockHeldElsewhere(const std::filesystem::path& lockFile) {
  int fd = open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // The shared lock is refused only while an exclusive one is held; a missing or unreadable file
  // counts as not held.
  bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // drops the shared lock, if it was taken
  return held;
}

}  // namespace plat
