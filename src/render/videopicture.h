// The playing video's picture: taken from the video player whenever a new one is due, written
// into a render target of its size, and drawn over the game and the overlay into the video's
// place in the window.
#pragma once

namespace eng {

void drawvideopicture();

// The picture's target goes (the video ended, or the device is going).
void freevideopicture();

}  // namespace eng
