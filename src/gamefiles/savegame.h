// Save games: the writer of the text file of tagged lines and the restart point (slot 99) the
// loader writes once the new-game defaults are set. The writer arrives with the save-game work;
// until then nothing is written and the callers say so.
#pragma once

namespace eng {

// Writes the restart point into the scratch folder; false when it was not written.
bool writerestartpoint();

}  // namespace eng
