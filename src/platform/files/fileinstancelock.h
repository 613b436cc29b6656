// The instance lock on this machine's files. Only the program entry and what drives the engine
// from outside src/ make one; the engine reaches the lock through the registry.
#pragma once

#include <filesystem>
#include <string>

#include "platform/instancelock.h"

namespace plat {

// flock(2) on the lock file, kept open until release() or the end of the process.
class FileInstanceLock : public InstanceLock {
 public:
  FileInstanceLock() = default;
  ~FileInstanceLock() override;
  FileInstanceLock(const FileInstanceLock&) = delete;
  FileInstanceLock& operator=(const FileInstanceLock&) = delete;

  Result acquire(const std::filesystem::path& lockFile) override;
  void release() override;
  bool held() const override { return fd_ >= 0; }
  const std::string& error() const override { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace plat
