/*
 * Lower-cases the wanted text once and each entry in turn and compares them; the first match wins.
 */
#include "state/stringlists.h"

#include <string>

#include "state/lowercase.h"

namespace eng {

int32_t listindexof(const stringlist& list, std::string_view text) {
  const std::string wanted = lowercase(text);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (lowercase(list[i]) == wanted) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace eng
