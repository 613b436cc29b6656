// Finding rooms, object definitions, character definitions and pool images by name. Names are
// stored lower-cased and compared whole, case included; callers lower-case first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Index 1..1000 of the first room with that name (all entries, not only the loaded ones), -1.
int32_t roomindex(std::string_view name);
// Index 1..2000 of the first object definition with that name, -1.
int32_t objindex(std::string_view name);
// Index 1..300 of the first character definition with that name, -1.
int32_t charindex(std::string_view name);
// The image's file name ("name.ext") from the image pool, looked up lower-cased; "-1" if absent.
std::string imagefilename(std::string_view name);

}  // namespace eng
