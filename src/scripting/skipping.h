// Ending the skip of a cutscene, shared by the stopskip command and the tick (a skipped
// cutscene or minicut that runs out).
#pragma once

namespace eng {

// When the frame timer gets the game's own speed back.
enum class Skipspeed {
  ifchanged,  // only when slow motion is on or the timer runs at other than the game speed
  always,
};

// Ends a running skip: the frame timer back to the game's speed (slow motion included), then
// the music and the room the skipped commands left for the end. False when nothing was skipped.
bool endskip(Skipspeed when);

}  // namespace eng
