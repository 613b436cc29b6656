// Settings files: one "key = value" line per setting, in the game's code page, CR LF line ends.
// The player's config.cfg and the scripts' strings.sav and nums.sav are kept this way.
// Nothing here changes the current folder: the folder is named in every call.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat {
class Folders;
}

namespace eng {

// The value of the last line of the file that belongs to the key (begins with the key and
// " ="; the value starts after the key and three characters), or "-1" when the file or the key
// is missing. Raises FileError when the file exists but cannot be read.
std::string readsetting(const std::string& filename, const std::filesystem::path& folder,
                        const std::string& key, int codepage = 1252);
// The same, telling a missing file or key (no value) from a stored "-1": the scripts' saved
// variables may hold -1.
std::optional<std::string> findsetting(const std::string& filename,
                                       const std::filesystem::path& folder, const std::string& key,
                                       int codepage = 1252);

// Replaces every line of the key with "key = value" (appending one when there is none) or
// creates the file with that line, behind the tick (state/writebehind.h): reading the key right
// after gives the new value. The file is replaced as a whole only once the new one is complete;
// on failure the old file stays as it was and the failure is logged. False when the file could
// not be read, or, without a file writer, not written.
bool writesetting(const std::string& filename, const std::filesystem::path& folder,
                  const std::string& key, const std::string& value, int codepage = 1252);

// The path without its last "/" and what follows it; the empty text when it has no "/".
std::string parentdir(const std::string& path);

// The user's documents folder, as the platform finds it.
std::filesystem::path specialfolder(const plat::Folders& folders);

}  // namespace eng
