// The game logic of one processing tick: the one place that calls into every subsystem, so it
// sits above them all. The frame timer's tick handler advances `tickcount`
// and calls processgame 50 times a second (faster while a cutscene is skipped). One call first
// drives the loading states; in "ingame" it runs the fixed sequence of steps that advance every
// moving part of the game by one tick, and ends early while the game is held (movie wait,
// pause, a burst of ticks within one millisecond, the built-in menu).
#pragma once

namespace eng {

// One tick. An engine error raised by a step is logged as one console line and the tick goes on
// with the next step; a close asked for by a step (quit, the editor's close file, the menu)
// ends the tick at once.
void processgame();

}  // namespace eng
