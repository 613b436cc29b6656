// Files written behind the game's back. The tick hands a file's new content over and goes on; a
// thread of the writer's own replaces the file through the file service (temporary file, sync,
// rename, folder sync), so no tick waits for the disk. Writes reach the disk in the order they
// were asked for. A newer content for a file whose write has not started takes the older one's
// place in that order; the older content is never written. Until a write has finished, pending()
// gives the content it will leave, so whoever reads the file through the writer sees the newest
// content at once; once it has, content() still gives it, so a read of the file never waits for
// the disk while the writer's thread replaces it (a read of a file being replaced and synced can
// sleep for milliseconds).
//
// The thread touches nothing but the file service and the writer's own queue: failures wait in
// the writer until the main thread takes them. Everything asked for is written before the writer
// goes.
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
  // The content the file holds once the writes asked for are made, as far as the writer knows:
  // the pending one, else the one it last wrote there (a failed write leaves the file as it was);
  // none when the writer has not written the file and none waits.
  std::optional<std::string> content(const std::filesystem::path& file) const;
  // Forgets what the writer last wrote to the file, which is about to be written past it; a
  // write still waiting for the file stays.
  void forget(const std::filesystem::path& file);
  // Returns once every write asked for so far has been made or has failed.
  void flush();
  // Returns once every write asked for so far into the folder or below it, and every write asked
  // before those, has been made or has failed. At once when none waits there.
  void flush(const std::filesystem::path& folder);
  // The failures since the last call, oldest first, each saying which file and why.
  std::vector<std::string> takeFailures();
  // How many writes were made (failed ones included) since the writer started.
  unsigned long long written() const;

 private:
  struct Queue;
  std::unique_ptr<Queue> queue_;
};

}  // namespace plat
