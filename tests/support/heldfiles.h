// The machine's file service with a gate before every replacement: while the gate is closed the
// file writer's thread stands inside its write, so a test decides what is still waiting when it
// looks. It also records each replacement that went through, in order, and counts the looks at
// the disk (reads, checks for a file). Safe to call from the writer's thread beside the test's.
// Beside it, the machine's files on a slow disk.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/files/systemfiles.h"

namespace testing_support {

class HeldFiles : public plat::SystemFiles {
 public:
  // (file name, bytes) of a replacement.
  using Write = std::pair<std::string, std::string>;

  bool writeAtomic(const std::filesystem::path& file, std::string_view bytes,
                   std::string& error) override {
    {
      std::unique_lock<std::mutex> hold(lock_);
      ++entered_;
      changed_.notify_all();
      changed_.wait(hold, [this] { return open_; });
      writes_.emplace_back(file.filename().string(), std::string(bytes));
    }
    return plat::SystemFiles::writeAtomic(file, bytes, error);
  }

  bool read(const std::filesystem::path& file, std::string& bytes, std::string& error) override {
    ++looks_;
    return plat::SystemFiles::read(file, bytes, error);
  }
  bool isFile(const std::filesystem::path& file) override {
    ++looks_;
    return plat::SystemFiles::isFile(file);
  }
  int looks() const { return looks_; }

  // Returns once n replacements have reached the gate.
  void waitentered(int n) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return entered_ >= n; });
  }
  void open() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = true;
    changed_.notify_all();
  }
  std::vector<Write> writes() {
    std::lock_guard<std::mutex> hold(lock_);
    return writes_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool open_ = false;
  int entered_ = 0;
  std::vector<Write> writes_;
  std::atomic<int> looks_{0};
};

// The machine's files on a disk where every replacement takes `delay` longer: a write a tick
// asks for is still on its way at the next command, the next tick and a close that follows, and
// later writes of the same file wait behind it, however fast the real disk is. No gate to open:
// whatever waits for the writer (a flush, a close) returns by itself.
class SlowFiles : public plat::SystemFiles {
 public:
  explicit SlowFiles(std::chrono::milliseconds delay) : delay_(delay) {}
  bool writeAtomic(const std::filesystem::path& file, std::string_view bytes,
                   std::string& error) override {
    std::this_thread::sleep_for(delay_);
    return plat::SystemFiles::writeAtomic(file, bytes, error);
  }

 private:
  std::chrono::milliseconds delay_;
};

}  // namespace testing_support
