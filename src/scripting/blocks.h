// Finding the block of a script that answers an event, a dialogue level or a dialogue row.
#pragma once

#include <string_view>

#include "state/basictypes.h"

namespace eng {

// Looks for the first block `keyword` ("on", "level" or "row") whose name is `eventname` and
// delivers its body: with `store` false it is queued as one new line (loop1, loop2, enter/exit
// or the action queue, by event name); with `store` true it goes to `pendingaction` ("on") or
// `levelblock` ("level", "row"; a row also leaves its header in `rowargs`). Nothing changes
// when no block matches.
void geteventblock(const stringlist& script, std::string_view eventname, bool store,
                   std::string_view keyword);

}  // namespace eng
