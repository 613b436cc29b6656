// What the processing tick needs from outside the engine state: a clock, the frame timer whose
// speed it reads and sets, and the game-data loader it runs in the state "loading". The program
// and the headless driver fill these in; a test sets only what it looks at.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {
class FrameTimer;
}

namespace eng {

struct tickservices {
  // Milliseconds from an arbitrary start that never go back. Null: the process's steady clock.
  std::function<uint64_t()> clockms;
  // The frame timer; null: the speed is the normal 50 ticks a second and setting it does nothing.
  plat::FrameTimer* timer = nullptr;
  // Runs the game-data loader to its end; null: there is no game to load and the load is
  // taken as done (one console line says so).
  std::function<void()> loadgamedata;
  // Runs the mouse-move handler as if the mouse had moved to where it stands (a cutscene that
  // ends gives the thing under the mouse its mouse event anew); null: nothing happens.
  std::function<void()> rehover;
};

// The current services. Always valid; a fresh one has none of them.
tickservices& tickhooks();
// Back to none, for the next test.
void resettickhooks();

// The tick's clock in days (the unit of `lasttime` and `moviewaituntil`), millisecond
// resolution. It is monotonic: a movie wait set at 23:59:59 still ends after its seconds.
double tickclockdays();

// The frame timer's Speed (ticks a second) and setting it.
double tickspeed();
void settickspeed(double ticksPerSecond);

}  // namespace eng
