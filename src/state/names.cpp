#include "state/names.h"

#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

// The definition tables start at 1, so 0 from firstnamed is "none", which callers see as -1.
template <typename TableT, typename Key>
int32_t indexnamed(const TableT& table, std::string_view name, Key key) {
  const long long i = firstnamed(table, name, key);
  return i > 0 ? static_cast<int32_t>(i) : -1;
}

}  // namespace

int32_t roomindex(std::string_view name) { return indexnamed(state().rooms, name, &Rroom::name); }

int32_t objindex(std::string_view name) { return indexnamed(state().objects, name, &Robj::name); }

int32_t charindex(std::string_view name) {
  return indexnamed(state().characters, name, &Rcharacter::name);
}

std::string imagefilename(std::string_view name) {
  // An empty name would match the first unused pool entry and give "." as a file name.
  if (name.empty()) return "-1";
  const Rmediaspeicher& pool = state().imagestore;
  std::string key = lowercase(name);
  for (int32_t i = 1; i <= pool.name.hi(); ++i) {
    if (!pool.name.allocated(i)) continue;  // an absent block holds only empty names
    if (pool.name.get(i) == key) return pool.name.get(i) + "." + pool.endung.get(i);
  }
  return "-1";
}

}  // namespace eng
