// The camera per tick: the shown room scrolls to keep the player in the middle
// of the screen, a little below it, never beyond the room's edges. A fading-in
// room is put at that target at once by the fade (shell/roomfades), right after
// this step.
#pragma once

namespace eng {

void camerastep();

}  // namespace eng
