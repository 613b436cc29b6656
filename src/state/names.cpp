#include "state/names.h"

#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

// The whole table is scanned, so an empty name finds the first unused entry, as it always did.
template <typename T>
int32_t firstnamed(const T& table, std::string_view name) {
  for (long long i = table.lo(); i <= table.hi(); ++i)
    if (table.get(i).name == name) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

int32_t roomindex(std::string_view name) { return firstnamed(state().rooms, name); }

int32_t objindex(std::string_view name) { return firstnamed(state().objects, name); }

int32_t charindex(std::string_view name) { return firstnamed(state().characters, name); }

std::string imagefilename(std::string_view name) {
  // An empty name would match the first unused pool entry and give "." as a file name.
  if (name.empty()) return "-1";
  const Rmediaspeicher& pool = state().imagestore;
  std::string key = lowercase(name);
  for (int32_t i = 1; i <= pool.name.hi(); ++i)
    if (pool.name.get(i) == key) return pool.name.get(i) + "." + pool.endung.get(i);
  return "-1";
}

}  // namespace eng
