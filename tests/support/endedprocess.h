// Process ids for the temporary files a write leaves behind when it is cut off: one no process
// has (the kernel hands out ids below pid_max), and one a process that runs has.
#pragma once

#include <unistd.h>

#include <fstream>
#include <string>

namespace testing_support {

// An id no running process has, whatever runs beside the test.
inline std::string endedprocessid() {
  long max = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> max;
  return std::to_string(max > 0 ? max : 4194304);
}

// The first process of the machine (or of the container) always runs, and is never this one.
inline std::string runningprocessid() { return "1"; }

inline std::string thisprocessid() { return std::to_string(::getpid()); }

}  // namespace testing_support
