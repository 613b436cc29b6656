// The user's locale as the environment names it, for what the engine takes from the user's
// language (the 8-bit code page of the game's files).
#pragma once

#include <string>

namespace plat {

// The locale the C library would take for character types: LC_ALL, then LC_CTYPE, then LANG,
// the first that is set and not empty ("ru_RU.UTF-8", "sr_RS@latin", "C"); empty when none is.
std::string userLocale();

}  // namespace plat
