// The one way the engine reads and writes files. Reading hands back the whole
// file; writing replaces a file atomically: the bytes go to a fresh temporary
// file in the same folder, are synced, and are renamed over the old file only
// once complete, so a failed write (a full disk, a closed folder) leaves the
// old file as it was. Settings, variable files, the integer list, the loader
// and the save games all go through here.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Files {
 public:
  virtual ~Files() = default;
  // The whole file into bytes. False, with the reason in error, when it cannot
  // be read; a folder is never read as an empty file.
  virtual bool read(const std::filesystem::path& file, std::string& bytes, std::string& error) = 0;
  // Replaces (or creates) the file with bytes, atomically as above. False, with
  // the reason, when it was not written; the old file is then untouched and no
  // temporary file is left. What an earlier write of this file left behind in a
  // process that no longer runs (killed, the power lost) goes first.
  virtual bool writeAtomic(const std::filesystem::path& file, std::string_view bytes,
                           std::string& error) = 0;
  // The folder and its parents. False, with the reason, when it is not a folder
  // afterwards.
  virtual bool makeFolder(const std::filesystem::path& folder, std::string& error) = 0;
  // The names of the entries of a folder, sorted; none when it cannot be
  // listed.
  virtual std::vector<std::string> list(const std::filesystem::path& folder) = 0;
  // Whether a regular file (not a folder) stands there.
  virtual bool isFile(const std::filesystem::path& file) = 0;
  // Whether anything stands there: a file, a folder, or a link (one that leads
  // nowhere too).
  virtual bool exists(const std::filesystem::path& path) = 0;
  // Moves a file to a new name, replacing a file there. False, with the reason,
  // when it did not.
  virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) = 0;
  // Removes what replacing files of the folder left behind when it was cut off
  // (the program killed, the power lost): the temporary files of each file whose
  // name `ours` accepts, made by any process but this one, and nothing else of
  // the folder. Only for a folder no other process writes into, such as one
  // under the game's instance lock once it is held; this process's own (a write
  // on its way on another thread) stay. A file service that makes no temporary
  // files has none to remove.
  virtual void removeStaleTemporaries(const std::filesystem::path& /*folder*/,
                                      const std::function<bool(std::string_view)>& /*ours*/) {}
};

// One process-wide instance of the machine's file system (SystemFiles in
// platform/files/systemfiles.h): it holds no state. The registry starts with it
// as its file service; the program entry and the tests hand it to the writer.
// The engine reaches files through the registry, never through this.
Files& systemFiles();

}  // namespace plat
