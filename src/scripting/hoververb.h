// The deferred verb: a verb chosen while the mouse hovered over a thing, run by the script
// scheduling once the action queue is free. It arrives with the hover and click work; until
// then the scheduler's call does nothing.
#pragma once

namespace eng {

void runhoververb();

}  // namespace eng
