// Folders only this user may enter: the per-user temporary root and each game's scratch folder
// in it. Files are unpacked there by name, so the folder must never be someone else's, nor a
// symbolic link that leads elsewhere.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plat {

// Creates the folder with mode 0700 when missing (its parent must exist). An existing one must
// be a real folder (not a symbolic link) owned by this user; a looser mode is tightened to
// 0700. Returns an empty text on success, else what is wrong, naming the folder.
std::string makePrivateFolder(const std::filesystem::path& folder);

// Deletes every file directly in the folder (symbolic links are removed, never followed);
// subfolders and what is in them stay. Returns an empty text on success, else the first
// failure, naming the file. A missing folder is not a failure.
std::string removeFilesIn(const std::filesystem::path& folder);

// Removes the folder with everything in it, as far as it can: a failure (a file that cannot be
// deleted, a folder that cannot be opened) is noted and the rest is still removed. Symbolic
// links are removed themselves and never followed, and the folder itself must not be one.
// Returns every failure, each naming what stayed; none when the folder is gone or was missing.
std::vector<std::string> removeTree(const std::filesystem::path& folder);

}  // namespace plat
