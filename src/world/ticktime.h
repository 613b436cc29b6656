// Time as the game logic reads it: the run's clock in days, and the frame timer's speed.
#pragma once

namespace eng {

// The run's clock in days (the unit of `lasttime` and `moviewaituntil`), millisecond
// resolution; 0 while no clock is registered. It is monotonic: a movie wait set at 23:59:59
// still ends after its seconds.
double tickclockdays();

// The frame timer's Speed (ticks a second; 50 while there is no frame timer) and setting it
// (below 1 tick a second it runs at 1).
double tickspeed();
void settickspeed(double ticksPerSecond);

}  // namespace eng
