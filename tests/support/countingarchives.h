// Archives that pass everything on to the real ones and keep a log of every extraction (its
// file patterns), for tests that count how often a game's media are unpacked.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"

namespace testing_support {

// The real archives, with every extraction counted and its patterns kept.
class CountingArchive : public plat::Archive {
 public:
  CountingArchive(plat::Archive& real, std::vector<std::vector<std::string>>& log)
      : real(real), log(log) {}
  bool isOpen() const override { return real.isOpen(); }
  std::vector<std::string> list() const override { return real.list(); }
  int extract(const std::vector<std::string>& patterns,
              const std::filesystem::path& folder) override {
    log.push_back(patterns);
    return real.extract(patterns, folder);
  }
  std::optional<std::string> read(std::string_view name) override { return real.read(name); }

 private:
  plat::Archive& real;
  std::vector<std::vector<std::string>>& log;
};

class CountingArchives : public plat::Archives {
 public:
  explicit CountingArchives(plat::Archives& real) : real(real) {}
  void setPassword(std::string_view password) override { real.setPassword(password); }
  plat::Archive& open(const std::filesystem::path& path) override {
    opened.push_back(path.filename().string());
    return *wrappers.emplace_back(std::make_unique<CountingArchive>(real.open(path), extractions));
  }
  std::vector<std::string> opened;
  std::vector<std::vector<std::string>> extractions;

 private:
  plat::Archives& real;
  std::vector<std::unique_ptr<CountingArchive>> wrappers;
};

}  // namespace testing_support
