/*
 * Reads the character-type locale from the environment: the first non-empty one of three
 * variables.
 */
#include "platform/userlocale.h"

#include <cstdlib>

namespace plat {

std::string userLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

}  // namespace plat
