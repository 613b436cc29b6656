// Files the game replaces while it plays (the variable files, the slot names, an integer list)
// are written behind the tick by the registry's file writer, so the tick never waits for the
// disk. Whatever reads files through the engine's own helpers (state/textfile.h) finds a write
// still on its way already done, and reads a file the writer writes from what was asked for it,
// not from the disk the writer's thread is syncing; whatever looks at a folder past the writer (a
// listing, an unpack into it, a save game) first lets the writes into that folder reach the disk,
// and a file written past the writer is read from the disk again. A write that fails is logged on
// the console by the main thread, once, and the file keeps what it held.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class Archive;
}

namespace eng {

// Replaces the file with bytes behind the tick; true once asked. Without a writer (a part of the
// engine tested alone) the file is replaced at once, and a failure logged at once and false.
bool writefilelater(const std::filesystem::path& file, std::string bytes);
// The content the file holds once the writes on their way are made, as the writer knows it: the
// newest asked for it; none when the writer has none (never asked, its write failed and was
// logged, or written past the writer since): the disk then holds what the file holds.
std::optional<std::string> knowncontent(const std::filesystem::path& file);
// Waits until the writes into the folder (and the writes asked before them) have reached the
// disk; their failures are logged.
void settlefolder(const std::filesystem::path& folder);
// Waits until every write asked for has reached the disk; the failures are logged.
void settlewrites();
// The same before the file is written past the writer; what the writer knew of it is forgotten.
void settlebefore(const std::filesystem::path& file);
// Logs each write that failed since the last call, one console line each; never waits for the
// writer's thread (a failure it holds at that instant comes at a later call). A tick step.
void reportwritefailures();
// The names in the folder, sorted, once its writes have settled; none when it cannot be listed.
std::vector<std::string> listfolder(const std::filesystem::path& folder);
// Unpacks the entries of the archive that match the patterns into the folder, once its writes
// have settled; the number unpacked.
int unpackinto(plat::Archive& archive, const std::vector<std::string>& patterns,
               const std::filesystem::path& folder);

}  // namespace eng
