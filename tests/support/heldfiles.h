// The machine's file service with a gate before every replacement: while the gate is closed the
// file writer's thread stands inside its write, so a test decides what is still waiting when it
// looks. It also records each replacement that went through, in order. Safe to call from the
// writer's thread beside the test's.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"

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
};

}  // namespace testing_support
