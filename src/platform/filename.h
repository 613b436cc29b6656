// File names that come from game data (a font page, a picture of the pool) name one file in the
// folder they are looked up in; this tells such a name from one that could reach elsewhere.
#pragma once

#include <string_view>

namespace plat {

// True for a non-empty name without "..", path separators, drive colons or control characters.
bool isPlainFileName(std::string_view name);

}  // namespace plat
