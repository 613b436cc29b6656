// The screen effects drawn over the finished room: fog tinted by the room's light, the two
// noise patterns, scan lines, the rolling monitor bars, old film and the white flash.
#pragma once

namespace eng {

struct Rroom;

// Draws the effects that are on over the game area, and moves the monitor's flicker on by one
// frame while the monitor is on.
void drawscreeneffects(const Rroom& room);

}  // namespace eng
