/*
 * Loads the named pictures under a prefix, first unpacking in one imagebatch call only those
 * neither loaded under it nor already in the scratch folder, then looking every name up with
 * loading on.
 */
#include "gamefiles/missingimages.h"

#include <filesystem>

#include "gamefiles/loadermedia.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/textfile.h"

namespace eng {

void loadmissingimages(const std::string& prefix, const std::vector<std::string>& names) {
  const Engine& e = state();
  const LoaderFolders f{std::filesystem::path(e.exefolder) / "data",
                        std::filesystem::path(e.tempfolder)};
  // A picture unpacked earlier (for another room or prefix) is not unpacked again.
  std::vector<std::string> missing;
  for (const std::string& n : names) {
    if (n.empty() || imageindex(prefix, n, false) != -1) continue;
    const std::string file = imagefilename(n);
    // Names whose file name comes back as "-1" are never unpacked, but are still looked up below.
    if (file != "-1" && !isfile(f.temp / file)) missing.push_back(n);
  }
  if (!missing.empty()) imagebatch(f, prefix, missing);
  for (const std::string& n : names) imageindex(prefix, n, true);
}

}  // namespace eng
