// Files written behind the game's back. The tick hands a file's new content over and goes on; a
// thread of the writer's own replaces the file through the file service (temporary file, sync,
// rename, folder sync), so no tick waits for the disk. Writes reach the disk in the order they
// were asked for. A newer content for a file whose write has not started takes the older one's
// place in that order; the older content is never written.
//
// The tick never waits for the writer's thread either: content() answers from what the main
// thread asked for, without the disk (a read of a file being replaced and synced can sleep for
// milliseconds) and without the lock; write() and pollFailures() take the lock only when it is
// free at once (the thread holds it for a few instructions, but may lose its processor there),
// and otherwise leave their part to a later call.
//
// The thread touches nothing but the file service and the writer's own queue: failures wait in
// the writer until the main thread takes them. Everything asked for is written before the writer
// goes. Every call comes from one thread, the main thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Files;

class FileWriter {
 public:
  // Writes through `files`, which must stand until the writer is gone and take calls from the
  // writer's thread beside the main thread's.
  explicit FileWriter(Files& files);
  // Writes what is still waiting, then the thread ends.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Asks for the file to be replaced by bytes; returns at once.
  void write(const std::filesystem::path& file, std::string bytes);
  // The newest content asked for the file while its write has not finished; none when nothing
  // waits for it.
  std::optional<std::string> pending(const std::filesystem::path& file) const;
  // What the file holds once the writes asked for are made: the newest content asked for it;
  // none when none was asked, or when its write failed and the failure has been taken (the file
  // holds what it held before), or once forgotten. The disk holds the rest.
  std::optional<std::string> content(const std::filesystem::path& file) const;
  // Forgets the content asked for the file, which is about to be written past the writer; call
  // it once the file's writes are made.
  void forget(const std::filesystem::path& file);
  // Returns once every write asked for so far has been made or has failed.
  void flush();
  // Returns once every write asked for so far into the folder or below it, and every write asked
  // before those, has been made or has failed. At once when none waits there.
  void flush(const std::filesystem::path& folder);
  // The failures since the last call, oldest first, each saying which file and why.
  std::vector<std::string> takeFailures();
  // The same without waiting for the lock: none for now while the thread holds it.
  std::vector<std::string> pollFailures();
  // How many writes were made (failed ones included) since the writer started.
  unsigned long long written() const;

 private:
  struct Queue;
  std::unique_ptr<Queue> queue_;
};

}  // namespace plat
