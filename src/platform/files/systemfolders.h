// The base folders of this machine, found from the running program and the environment. Only the
// program entry and what drives the engine from outside src/ make them; the engine reaches its
// folders through the registry.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/folders.h"

namespace plat {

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
