// Fades and transitions per tick: the overlay rooms' fades, the taskbar, following the player, the room fades and scrolling.
// Until this unit is built its steps do nothing; the tick already runs them in their places.
#pragma once

namespace eng {

void overlayfades();  // sub room, verb coin, built-in menu, dialogue
void roomtransitions();  // taskbar, following the player, room fades, scrolling

}  // namespace eng
