// The developer console's log: the engine's diagnostics go here.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Appends a line to the console log (at most 100 lines kept, oldest dropped).
void konsolelog(const std::string& line);

// The engine's own diagnostics: one console line beginning with "¦", also written to stderr.
void syslog(const std::string& text);

// A reply of the engine to a line typed into the console: a console line beginning with "¦".
void konsolereply(std::string_view text);

// The line was written by the engine (it begins with "¦"), not typed.
bool enginemarked(const std::string& line);

}  // namespace eng
