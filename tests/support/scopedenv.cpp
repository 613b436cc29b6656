/*
 * Each variable's value is recorded before its first change, and all of them are put back when the
 * ScopedEnv is destroyed. A variable that was absent is removed again with unsetenv rather than
 * set to an empty value.
 */
#include "support/scopedenv.h"

#include <cstdlib>

namespace testing_support {

namespace {

void put(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}

}  // namespace

ScopedEnv::~ScopedEnv() {
  // Each name appears only once in saved_, so every variable returns to the value it had before
  // its first set.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) put(it->first, it->second);
}

void ScopedEnv::set(const std::string& name, const std::optional<std::string>& value) {
  bool seen = false;
  // Only the first set of a name records the old value. Setting the same variable twice still
  // restores the value from before either set.
  for (const auto& s : saved_) seen = seen || s.first == name;
  if (!seen) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  put(name, value);
}

void ScopedEnv::setlocale(const std::optional<std::string>& lcall,
                          const std::optional<std::string>& lcctype,
                          const std::optional<std::string>& lang) {
  set("LC_ALL", lcall);
  set("LC_CTYPE", lcctype);
  set("LANG", lang);
}

}  // namespace testing_support
