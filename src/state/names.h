// Finding rooms, object definitions, character definitions and pool images by name. Names are
// stored lower-cased and compared whole, case included; callers lower-case first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The first entry of a table whose field key (a member pointer or a function of the entry)
// equals name; 0 when none. The whole table is scanned, capacity included: an entry nobody
// wrote reads as empty, so the empty name finds the first unused one.
template <typename TableT, typename Key>
long long firstnamed(const TableT& t, std::string_view name, Key key) {
  for (long long i = t.lo(); i <= t.hi(); ++i)
    if (std::invoke(key, t.get(i)) == name) return i;
  return 0;
}

// The same from the last entry back.
template <typename TableT, typename Key>
long long lastnamed(const TableT& t, std::string_view name, Key key) {
  for (long long i = t.hi(); i >= t.lo(); --i)
    if (std::invoke(key, t.get(i)) == name) return i;
  return 0;
}

// Index 1..1000 of the first room with that name (all entries, not only the loaded ones), -1.
int32_t roomindex(std::string_view name);
// Index 1..2000 of the first object definition with that name, -1.
int32_t objindex(std::string_view name);
// Index 1..300 of the first character definition with that name, -1.
int32_t charindex(std::string_view name);
// The image's file name ("name.ext") from the image pool, looked up lower-cased; "-1" if absent.
std::string imagefilename(std::string_view name);

}  // namespace eng
