// The close decision. Whoever asks the main window to close (the window's close
// button, the script command quit, the built-in menu, the editor's close file,
// a forced close) comes here. The decision takes effect at once: the game
// leaves "ingame", so no further step of the tick, no further script command
// and no further input acts on the game. What the close releases (sound, video,
// lists, the running marker, the lock) is carried out by the shell only once
// the tick or the event handler that asked has returned, so that nothing runs
// on what was released.
#pragma once

namespace eng {

// Allowed in the game or when a forced close is pending, refused (nothing
// changes) while the game loads. An accepted close sets `gamestate` "closing",
// `fadestate` "leer" and marks the close accepted for the shell. True when
// accepted; asking again after that is true as well.
bool askclose();

// A close because the game cannot go on: sets `forceclose` (never cleared),
// then asks.
bool askforcedclose();

}  // namespace eng
