// The developer console's log: the engine's diagnostics go here.
#pragma once

#include <string>

namespace eng {

// Appends a line to the console log (at most 100 lines kept, oldest dropped).
void konsolelog(const std::string& line);

// The engine's own diagnostics: one console line beginning with "¦", also written to stderr.
void syslog(const std::string& text);

}  // namespace eng
