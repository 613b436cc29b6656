// One frame and one processing tick. The frame itself is drawn by src/render; the timer event
// around it makes sure there is a device, keeps the window's events while the loader repaints,
// runs the ticks that are due and flips the frame parity.
#pragma once

namespace plat {
class FrameTimer;
}

namespace eng {

// One pass of the message loop: the window's events, then one idle pass of the frame timer.
// Once a close has been accepted (by an event, a tick, or before the pass) the pass carries out
// its release (shell/shutdown.h) and returns false: the loop ends and the window is destroyed
// next (FormDestroy).
bool messagelooppass(plat::FrameTimer& timer);

// One frame: connect the device, draw the frame (unless a cutscene is being skipped), run the
// ticks that are due, flip the parity. The game-data loader calls it between its steps to show
// its status text; the ticks of such a nested call end at once.
void TimerEvent();

// One processing tick: advances `tickcount` (0..49) and runs the game logic.
void processtick();

}  // namespace eng
