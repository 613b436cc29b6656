// Folders only this user may enter: the per-user temporary root and each game's scratch folder
// in it. Files are unpacked there by name, so the folder must never be someone else's, nor a
// symbolic link that leads elsewhere.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

// Creates the folder with mode 0700 when missing (its parent must exist). An existing one must
// be a real folder (not a symbolic link) owned by this user; a looser mode is tightened to
// 0700. Returns an empty text on success, else what is wrong, naming the folder.
std::string makePrivateFolder(const std::filesystem::path& folder);

// Deletes every file directly in the folder (symbolic links are removed, never followed);
// subfolders and what is in them stay. Returns an empty text on success, else the first
// failure, naming the file. A missing folder is not a failure.
std::string removeFilesIn(const std::filesystem::path& folder);

}  // namespace plat
