// The game's zip archives: game.dat and the media archives gfx.dat, sfx.dat, music.dat,
// fonts.dat (with one inner archive per font) and movie.dat. The loader and the commands only
// ever list an archive, unpack entries flat into a folder, or read an entry into memory; this is
// all they get, so the core never sees the zip library.
//
// Entries are found by their base name (the text after the last "/" or "\"), without regard to
// letter case, and written under that base name lower-cased. A name that could not be a plain
// file of the target folder (empty, ".", "..", control characters, a directory entry) is never
// written. An entry lands under its name only once it has been read whole and its checksum
// passed, so a wrong password or a damaged entry leaves no file behind and never replaces a
// good one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Archive {
 public:
  virtual ~Archive() = default;

  // False when the archive is missing or damaged; it then lists and extracts nothing.
  virtual bool isOpen() const = 0;
  // The entry names as the archive stores them (folders included), in archive order.
  virtual std::vector<std::string> list() const = 0;
  // Unpacks every entry that one of the patterns matches into folder, overwriting files of the
  // same name. A pattern is a base name, a prefix followed by "*" (every name that begins with
  // it), or "*" / "*.*" for everything. Returns the number of files written; callers that care
  // test for the file, as the loader always has.
  virtual int extract(const std::vector<std::string>& patterns,
                      const std::filesystem::path& folder) = 0;
  // The content of the entry with that base name, for files that never touch the disk;
  // nothing when there is no such entry or it cannot be read whole and checked.
  virtual std::optional<std::string> read(std::string_view name) = 0;
};

// The set of archives of one run: each path is opened once and kept open; one password, set
// once the game's password is known, serves every encrypted entry from then on (entries
// without encryption ignore it).
class Archives {
 public:
  virtual ~Archives() = default;
  virtual void setPassword(std::string_view password) = 0;
  virtual Archive& open(const std::filesystem::path& path) = 0;
};

// How names are lower-cased. The engine hands in its own helper so that a file unpacked here is
// found under the name its lookups lower-case; without one, ASCII and the Latin-1 capitals are.
using NameFoldFn = std::function<std::string(std::string_view)>;

// The file name an entry is unpacked under: its base name lower-cased, or nothing when that is
// no plain file name (empty, ".", "..", ":" or control characters).
std::optional<std::string> entryFileName(std::string_view entry, const NameFoldFn& fold = nullptr);

}  // namespace plat
