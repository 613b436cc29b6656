// The three base folders the engine works from. The program never changes its current folder;
// every path is built from these.
#pragma once

#include <filesystem>

namespace plat {

class Folders {
 public:
  virtual ~Folders() = default;
  // The folder that holds the program file; the game lies in its "data" folder.
  virtual std::filesystem::path programFolder() const = 0;
  // The user's documents folder.
  virtual std::filesystem::path documentsFolder() const = 0;
  // A temporary folder of this user alone, under which each game gets its scratch folder.
  // Only the path: whoever uses it makes it private first (privatefolder.h).
  virtual std::filesystem::path tempRoot() const = 0;
};

}  // namespace plat
