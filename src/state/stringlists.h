// Searching a string list. Every string list of the records searches without regard to letter
// case: inventories, the language's verb texts and the other name lists find "Key" under "key".
#pragma once

#include <cstdint>
#include <string_view>

#include "state/basictypes.h"

namespace eng {

// The position (from 0) of the first line equal to `text` when both are lower-cased; -1 when no
// line is.
int32_t listindexof(const stringlist& list, std::string_view text);

// Whether some line equals `text`, letter case ignored.
inline bool listhas(const stringlist& list, std::string_view text) {
  return listindexof(list, text) >= 0;
}

}  // namespace eng
