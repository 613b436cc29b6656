// What the processing tick reaches outside the engine state: the clock it reads, the frame
// timer's speed, the game-data loader it runs in the state "loading", and the mouse handler it
// calls when a cutscene ends. Each has its real default; tests put their own in place.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

struct tickservices {
  // Milliseconds from an arbitrary start that never go back. Null: the frame timer's clock, or
  // the process's steady clock while there is no frame timer.
  std::function<uint64_t()> clockms;
  // Runs the game-data loader to its end. Null: there is no game to load; the load is taken as
  // done, with one console line.
  std::function<void()> loadgamedata;
  // Runs the mouse-move handler as if the mouse had moved to where it stands, the left button
  // held, so that the thing under it gets its mouse event anew. Null: nothing happens.
  std::function<void()> rehover;
};

// The current services. Always valid; a fresh one has the real defaults.
tickservices& tickhooks();
// Back to the real defaults.
void resettickhooks();

// The tick's clock in days (the unit of `lasttime` and `moviewaituntil`), millisecond
// resolution. It is monotonic: a movie wait set at 23:59:59 still ends after its seconds.
double tickclockdays();

// The frame timer's Speed (ticks a second; 50 while there is no frame timer) and setting it.
double tickspeed();
void settickspeed(double ticksPerSecond);

}  // namespace eng
