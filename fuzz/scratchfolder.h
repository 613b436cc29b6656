// A folder of the fuzz target's own under the temporary folder, made once per process, for
// targets whose input has to be a file. It is removed with what it holds when the process exits
// (libFuzzer ends a run it was given a time or a count for by exit()); after a finding the process
// ends at once and the folder stays, with the last input's file in it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzfiles {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& target)
      : path_(std::filesystem::temp_directory_path() /
              ("fuzz-" + target + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline const std::filesystem::path& scratchfolder(const std::string& target) {
  static const ScratchFolder f(target);
  return f.path();
}

}  // namespace fuzzfiles
