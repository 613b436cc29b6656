/*
 * Holds the run's one Services record; fresh() builds it with only files connected, and
 * resetServices restores that state.
 */
#include "platform/registry.h"

#include "platform/files.h"

namespace plat {

namespace {

Services fresh() {
  Services s;
  s.files = &systemFiles();
  return s;
}

Services current = fresh();

}  // namespace

Services& services() { return current; }

void resetServices() { current = fresh(); }

}  // namespace plat
