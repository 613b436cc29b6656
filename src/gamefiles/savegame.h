// Save games: the writer of the text file of tagged lines and the restart point (slot 99) the
// loader writes once the new-game defaults are set. The writer and the reader arrive with the
// save-game work; until then nothing is written or read and the callers say so.
#pragma once

namespace eng {

// Writes the restart point into the scratch folder; false when it was not written.
bool writerestartpoint();

// Loads the save game of a slot; -1 is the slot the load command remembered. Loading is not
// available yet: one console line says so and nothing changes; false.
bool loadsavedgame(int slot);

}  // namespace eng
