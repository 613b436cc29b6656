// One running copy per game: a lock on a file in the game's user folder. The kernel drops the
// lock when the process ends, however it ends, so a crash never leaves the game locked.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
  enum class Result { taken, heldElsewhere, failed };
  // Takes the lock on the file (created when missing). heldElsewhere: another copy holds it.
  // failed: the file cannot be opened; error() says why. Taking it again while held is taken.
  virtual Result acquire(const std::filesystem::path& lockFile) = 0;
  virtual void release() = 0;
  virtual bool held() const = 0;
  virtual const std::string& error() const = 0;
};

// Whether another open lock file holds the lock on that file right now (a running copy of the
// game it belongs to). A missing or unreadable file holds nothing. The test takes the lock for
// an instant when it is free; a copy starting in that instant would find it held.
bool lockHeldElsewhere(const std::filesystem::path& lockFile);

}  // namespace plat
