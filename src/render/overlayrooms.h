// The four rooms that lie over the game picture: the sub room, the taskbar, the "any" room and the
// verb coin, each with its main picture, its objects, its item grid and the texts bound to it.
#pragma once

namespace eng {

// The sub room, the taskbar, the "any" room and the verb coin, in that order, each when it shows.
void drawoverlayrooms();

}  // namespace eng
