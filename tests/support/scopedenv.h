// Environment variables changed for one test and put back as they were when it ends.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // Sets the variable, or removes it when value is nothing.
  void set(const std::string& name, const std::optional<std::string>& value);

  // The three variables the user's locale comes from, each set or removed.
  void setlocale(const std::optional<std::string>& lcall, const std::optional<std::string>& lcctype,
                 const std::optional<std::string>& lang);

 private:
  // Each variable as it was before its first change.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testing_support
