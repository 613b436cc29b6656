// Files another program drops beside ours for us to pick up: the editor's close
// file and its script-update file. Whoever can write that folder can steer the
// game, so the folder must be this user's alone, and a file is read only when
// it is a regular file of bounded size reached without following a symbolic
// link.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace plat {

// Empty when the folder is a real folder (not a symbolic link) owned by this
// user that neither its group nor others may write; else what is wrong, naming
// the folder.
std::string checkOwnFolder(const std::filesystem::path& folder);

enum class LinkEntry { none, file, other };

// What stands under that name, without following a symbolic link: nothing, a
// regular file, or something else (a link, a folder, a device ...).
LinkEntry linkEntry(const std::filesystem::path& file);

// The whole file, opened without following a symbolic link. False, with the
// reason in error, when it cannot be opened, is no regular file or holds more
// than maxBytes.
bool readLinkFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes,
                  std::string& error);

// Removes the name (a symbolic link itself, never what it leads to; never a
// folder). False, with the reason in error, when it is still there; a name
// already gone is no failure.
bool removeLinkFile(const std::filesystem::path& file, std::string& error);

}  // namespace plat
