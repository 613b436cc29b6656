// A folder of the fuzz target's own under the temporary folder, made once per process, for
// targets whose input has to be a file.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzzfiles {

inline const std::filesystem::path& scratchfolder(const std::string& target) {
  static const std::filesystem::path f = [&] {
    auto p = std::filesystem::temp_directory_path() /
             ("fuzz-" + target + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return f;
}

}  // namespace fuzzfiles
