// The state of a new game, set by the loader once the game files are read and frozen in the
// restart point: script, text, effect, input and inventory state back to their start, the walk
// cells of the character instances, the main script and the running start cutscene.
#pragma once

namespace eng {

struct Engine;

void setnewgamedefaults();

// Old film from its first step, for a new game and for a load that brings it back: full light,
// rising; the dust due in five ticks; the three scratches standing anywhere across the picture,
// drawn from the run's random source (seeded at start-up, fixed in tests), at the left edge
// without one.
void beginfilm(Engine& e);

}  // namespace eng
