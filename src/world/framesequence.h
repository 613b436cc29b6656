// The frame-sequence animation shown over the scene (`movie`): its frames come out of gfx.dat
// into the scratch folder's "ani" folder and into image slots; stopping it (state/sequencestop.h)
// frees the slots.
#pragma once

#include <cstdint>
#include <string>

#include "state/sequencestop.h"

namespace eng {

// Whether an animation name may be used as the prefix of its frames' file names: not empty, and
// neither a separator nor "..", which would unpack all of gfx.dat or reach out of the folder.
bool sequencenameusable(const std::string& name);

// Unpacks every gfx.dat entry whose name begins with `name` into the scratch folder's "ani"
// folder and loads the files there that begin with it, sorted by their upper-cased names, as
// frames 1.. of `movie` under the keys "ani_" + file name; at most 500. The frame count.
int32_t loadsequenceframes(const std::string& name);

}  // namespace eng
