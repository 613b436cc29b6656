// One frame and one processing tick. Each frame is built off-screen through the render targets
// and shown one frame later: paired targets alternate by `frameparity`, the build slot being
// written now and the finished slot (written by the previous frame) being presented.
#pragma once

namespace eng {

// One frame: connect the device, build and present the frame (unless a cutscene is being
// skipped), run the ticks that are due, flip the parity. The game-data loader calls it between
// its steps to show its status text; the ticks of such a nested call end at once.
void TimerEvent();

// One processing tick: advances `tickcount` (0..49) and runs the game logic.
void processtick();

// The two big passes: the scene into the frame target, the overlay into the overlay target.
void scenepass();
void overlaypass();

// The finished (copyrender) or the building (copyrender2) slot of the frame target drawn 1:1
// over the game area; copyrenderblack first fills the area and a margin with opaque black.
void copyrender();
void copyrender2();
void copyrenderblack();

}  // namespace eng
