#pragma once

#include <cstring>
#include <filesystem>
#include <string>

namespace plat {

// "path: what (the system's reason)", for a failed system call on a file or folder.
inline std::string oserror(const std::filesystem::path& p, const char* what, int err) {
  return p.string() + ": " + what + " (" + std::strerror(err) + ")";
}

}  // namespace plat
