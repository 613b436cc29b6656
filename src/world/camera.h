// The camera per tick; a room fading in has already scrolled to the player.
// Until this unit is built its steps do nothing; the tick already runs them in their places.
#pragma once

namespace eng {

void camerastep();  // camera; a fading-in room already scrolled to the player

}  // namespace eng
