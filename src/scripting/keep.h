// Puts a global back as it was when the scope ends, however it ends. The interpreter's flags
// (running sources, skipping, the current line and function, "self") are set around a command
// or a fetch; an error in the middle must not leave them half-set for the next command.
#pragma once

#include <utility>

namespace eng {

template <typename T>
class Keep {
 public:
  explicit Keep(T& ref) : ref_(ref), old_(ref) {}
  Keep(T& ref, T now) : ref_(ref), old_(ref) { ref_ = std::move(now); }
  ~Keep() { ref_ = std::move(old_); }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;

 private:
  T& ref_;
  T old_;
};

}  // namespace eng
