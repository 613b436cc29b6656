// The three base folders the engine works from. The program never changes its current folder;
// every path is built from these.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat {

class Folders {
 public:
  virtual ~Folders() = default;
  // The folder that holds the program file; the game lies in its "data" folder.
  virtual std::filesystem::path programFolder() const = 0;
  // The user's documents folder.
  virtual std::filesystem::path documentsFolder() const = 0;
  // A temporary folder of this user alone, under which each game gets its scratch folder.
  // Only the path: whoever uses it makes it private first (privatefolder.h).
  virtual std::filesystem::path tempRoot() const = 0;
};

// The folders of the running program and the logged-in user.
class SystemFolders : public Folders {
 public:
  std::filesystem::path programFolder() const override;
  std::filesystem::path documentsFolder() const override;
  std::filesystem::path tempRoot() const override;
};

// The documents folder named by the text of a user-dirs.dirs file ('XDG_DOCUMENTS_DIR="$HOME/x"'),
// with $HOME replaced by home. Nothing when the file does not name one or names it in a form
// the XDG rules do not allow (only "$HOME/..." or an absolute path).
std::optional<std::filesystem::path> xdgDocumentsDir(const std::string& userDirsText,
                                                     const std::filesystem::path& home);

// The documents folder from the environment: the XDG user dirs (under $XDG_CONFIG_HOME, else
// $HOME/.config), else $HOME/Documents, else $HOME; the first that is an existing folder.
std::filesystem::path findDocumentsFolder();

}  // namespace plat
