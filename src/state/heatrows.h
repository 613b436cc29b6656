// The heat shimmer from its first step. The row table is not saved, so a game saved with the
// shimmer on lays it anew when it is loaded, exactly as a script's start of the shimmer does.
#pragma once

namespace eng {

// The shimmer of `effects` begins: `heatfade` := fade; the rows 0..`gameheight` are laid anew,
// all 0 when fading in, else bands of 1 to 10 rows of strength 0, 1 or 2 that never jump
// straight between 0 and 2 (the last band may run on below `gameheight`; it stops at the
// table's last row); the tick's next band goes on from the entry of row `gameheight` (of the
// last row for a game taller than the table); `heatfill`, the rows the shimmer is drawn for
// until it has faded out, := `gameheight` when fading in, else 1; `heatrun` := 0. The on flags
// are the caller's.
void beginheat(bool fade);

}  // namespace eng
