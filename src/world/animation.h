// Frame animations per tick: characters, items, particles and room objects, with the script line
// a frame carries. The world never calls the interpreter itself: the tick hands in the function
// that runs a script line.
#pragma once

#include <string_view>

namespace eng {

// Runs one script line (the interpreter's docommand).
using Runline = void (*)(std::string_view);

// Characters, items, particles and room objects, in this order; each thing's due frame script
// runs right after its own step, so it may change things whose turn comes later in the tick.
void frameanimations(Runline run);

}  // namespace eng
