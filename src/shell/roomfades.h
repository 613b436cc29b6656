// The room's fades per tick: the taskbar slide, following the player into its room, the fade-in
// of a room with its first tick, the fade-out by transition style, the tear-down once the screen
// is empty, and the scrolling of the shown rooms toward their view targets.
//
// The room commands start these: a fade-out remembers the command to run once the screen is
// empty (`queuedcommand`), and the room-loading command leaves the countdown that the tick turns
// into the fade-in, setting `fadeinstarting` for its first tick.
#pragma once

namespace eng {

// Tick step "room transitions": taskbar, following the player, fade-in, fade-out and tear-down,
// scrolling.
void roomtransitions();

// After the camera has set the current room's view target: a room fading in shows the player's
// part of it from its first tick (outside cutscenes, with a player).
void fadeinatplayer();

}  // namespace eng
