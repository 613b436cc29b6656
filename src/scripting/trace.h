// The command trace: while `scriptrun.tracing` is set, every command the interpreter runs is
// recorded with the tick it ran in, its source and whether it ended by an error. The tests and
// the headless driver read it; play leaves it off.
#pragma once

#include <cstddef>
#include <string_view>

namespace eng {

// Records a command about to run; returns its place in the trace (or none while not tracing).
std::size_t tracecommand(std::string_view text);
// Marks the command at that place as ended by an error.
void tracefailed(std::size_t place);

}  // namespace eng
