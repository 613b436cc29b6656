/*
 * Builds the saves folder path from the state's user folder, raising a FileError when that folder
 * is empty or relative, and recognises the engine's own files there by name.
 */
#include "state/savesfolder.h"

#include "state/errors.h"
#include "state/mainvars.h"
#include "state/state.h"

namespace eng {

std::filesystem::path savesfolder() {
  const std::filesystem::path user = state().userfolder;
  if (user.empty() || !user.is_absolute())
    throw FileError("the saves folder is not known: no user folder (\"" + user.string() + "\")");
  return user / "saves";
}

bool savesfolderfile(std::string_view name) {
  return name == kStringsfile || name == kNumsfile || name == kSlotnamesfile;
}

}  // namespace eng
