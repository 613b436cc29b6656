// One frame and one processing tick. The frame itself is drawn by src/render; the timer event
// around it makes sure there is a device, keeps the window's events while the loader repaints,
// runs the ticks that are due and flips the frame parity.
#pragma once

namespace eng {

// One frame: connect the device, draw the frame (unless a cutscene is being skipped), run the
// ticks that are due, flip the parity. The game-data loader calls it between its steps to show
// its status text; the ticks of such a nested call end at once.
void TimerEvent();

// One processing tick: advances `tickcount` (0..49) and runs the game logic.
void processtick();

}  // namespace eng
