// Zip archives as the editor writes them: game.dat plain, the media archives with the game's
// password in traditional PKWARE encryption (the scheme the editor's zip component writes and
// Debian's unzip can test).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gamegen {

struct File {
  std::string name;   // the entry or file name, as it is to be stored
  std::string bytes;  // the content
};

enum class Compression { Deflate, Store };

// The bytes of a zip archive holding entries in their order. With a non-empty password every
// entry is encrypted. Entry names are stored as given (tests need odd ones). Throws
// std::runtime_error when libzip refuses an entry.
std::string zipArchive(const std::vector<File>& entries, std::string_view password = {},
                       Compression compression = Compression::Deflate);

}  // namespace gamegen
