// The one way names are lower-cased: rooms, objects, characters, variables, script arguments.
// It follows Unicode's case mapping, never the user's locale, so a name matches on every machine.
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::string lowercase(std::string_view text);

// The upper case of one character (itself when it has none), for capitalising a name.
char32_t uppercaseof(char32_t c);

}  // namespace eng
