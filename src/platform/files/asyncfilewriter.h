// The file writer on a thread of its own. It replaces each file through the file service
// (temporary file, sync, rename, folder sync) while the game goes on. Only the program entry and
// what drives the engine from outside src/ make one; the engine reaches it through the registry.
//
// The tick never waits for the writer's thread: content() answers from what the main thread
// asked for, without the disk (a read of a file being replaced and synced can sleep for
// milliseconds) and without the lock; write() and pollFailures() take the lock only when it is
// free at once (the thread holds it for a few instructions, but may lose its processor there),
// and otherwise leave their part to a later call.
//
// The thread touches nothing but the file service and the writer's own queue: failures wait in
// the writer until the main thread takes them. Everything asked for is written before the writer
// goes.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/filewriter.h"

namespace plat {

class Files;

// How far the writer's thread has got, readable without a lock from any thread (and from a crash
// handler): the number of the last write handed to the thread and of the last it has finished
// (made, or failed). The thread finishes them in the order they were handed, so every write
// handed by some moment is finished once `finished` reaches what `handed` was at that moment. A
// write the main thread still holds (the writer's lock was taken just then) is not handed yet.
struct WriterProgress {
  std::atomic<unsigned long long> handed{0};
  std::atomic<unsigned long long> finished{0};
};

class AsyncFileWriter final : public FileWriter {
 public:
  // Writes through `files`, which must stand until the writer is gone and take calls from the
  // writer's thread beside the main thread's. The writer counts its way in `progress`, when
  // given, which must outlive it.
  explicit AsyncFileWriter(Files& files, WriterProgress* progress = nullptr);
  // Writes what is still waiting, then the thread ends.
  ~AsyncFileWriter() override;
  AsyncFileWriter(const AsyncFileWriter&) = delete;
  AsyncFileWriter& operator=(const AsyncFileWriter&) = delete;

  void write(const std::filesystem::path& file, std::string bytes) override;
  std::optional<std::string> content(const std::filesystem::path& file) const override;
  void forget(const std::filesystem::path& file) override;
  void flush() override;
  void flush(const std::filesystem::path& folder) override;
  std::vector<std::string> takeFailures() override;
  // Without waiting for the lock: none for now while the thread holds it.
  std::vector<std::string> pollFailures() override;

  // The newest content asked for the file while its write has not finished; none when nothing
  // waits for it.
  std::optional<std::string> pending(const std::filesystem::path& file) const;
  // How many writes were made (failed ones included) since the writer started.
  unsigned long long written() const;

 private:
  struct Queue;
  std::unique_ptr<Queue> queue_;
};

}  // namespace plat
