// Files written behind the game's back. The tick hands a file's new content over and goes on; the
// writer replaces the file off the main thread, so no tick waits for the disk. Writes reach the
// disk in the order they were asked for. A newer content for a file whose write has not started
// takes the older one's place in that order; the older content is never written. Every call
// comes from one thread, the main thread. The real writer (files/asyncfilewriter.h) is made by
// the program entry; the engine reaches it through the registry.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class FileWriter {
 public:
  virtual ~FileWriter() = default;

  // Asks for the file to be replaced by bytes; returns at once.
  virtual void write(const std::filesystem::path& file, std::string bytes) = 0;
  // What the file holds once the writes asked for are made: the newest content asked for it;
  // none when none was asked, or when its write failed and the failure has been taken (the file
  // holds what it held before), or once forgotten. The disk holds the rest.
  virtual std::optional<std::string> content(const std::filesystem::path& file) const = 0;
  // Forgets the content asked for the file, which is about to be written past the writer; call
  // it once the file's writes are made.
  virtual void forget(const std::filesystem::path& file) = 0;
  // Returns once every write asked for so far has been made or has failed.
  virtual void flush() = 0;
  // Returns once every write asked for so far into the folder or below it, and every write asked
  // before those, has been made or has failed. At once when none waits there.
  virtual void flush(const std::filesystem::path& folder) = 0;
  // The failures since the last call, oldest first, each saying which file and why.
  virtual std::vector<std::string> takeFailures() = 0;
  // The same without waiting: none for now when they cannot be taken at once.
  virtual std::vector<std::string> pollFailures() = 0;
};

}  // namespace plat
