// Pictures a room brings along while the game runs (a sub room opened by a script): only what is
// neither loaded nor unpacked yet comes out of gfx.dat, in one extraction.
#pragma once

#include <string>
#include <vector>

namespace eng {

// Unpacks the files of the named pictures that are not loaded under `prefix`, are in the image
// pool and are not in the scratch folder yet (one extraction for all of them, none when nothing
// is missing), then looks every non-empty name up with loading under `prefix`.
void loadmissingimages(const std::string& prefix, const std::vector<std::string>& names);

}  // namespace eng
