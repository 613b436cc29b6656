// The game's own cursor: the frame of the verb in use, 32 × 32 pixels with its click point on the
// mouse, and the item in use beside it; and the system cursor's position, put aside while the
// game takes the mouse away (cutscene, text entry, blocked input, a sliding picture) and given
// back afterwards.
#pragma once

namespace eng {

// The cursor frame and the item on it, when the player has the mouse and the picture stands still.
void drawgamecursor();

// Saves the system cursor's position once the game takes the mouse, and moves the system cursor
// back there once the player has it again.
void keepsystemcursor();

}  // namespace eng
