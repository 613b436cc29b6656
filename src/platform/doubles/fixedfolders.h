// Base folders given outright, for tests and tools that run a game from folders of their own
// instead of the program's folder and the user's documents.
#pragma once

#include <filesystem>
#include <utility>

#include "platform/folders.h"

namespace plat {

class FixedFolders : public Folders {
 public:
  FixedFolders(std::filesystem::path program, std::filesystem::path documents,
               std::filesystem::path temp)
      : program_(std::move(program)), documents_(std::move(documents)), temp_(std::move(temp)) {}
  std::filesystem::path programFolder() const override { return program_; }
  std::filesystem::path documentsFolder() const override { return documents_; }
  std::filesystem::path tempRoot() const override { return temp_; }

 private:
  std::filesystem::path program_, documents_, temp_;
};

}  // namespace plat
