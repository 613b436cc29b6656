// The game picture of one frame, drawn into the frame target the frame loop has bound: the
// loading screen while the game loads, the current room in play.
#pragma once

namespace eng {

void renderscene();

// The loading picture fading in and out, with the loader's status text; it moves the game from
// "preloading" to "loading" and from "loadingdone" to "ingame".
void renderloadingscreen();

// True for the game states that show the loading screen.
bool loadingscreenstate();

}  // namespace eng
