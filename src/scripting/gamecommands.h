// Game-control commands: quitting, loading, saving and restarting the running game.
#pragma once

#include "scripting/arguments.h"

namespace eng {

// Saves the running game into a slot; closes the sub room when it is shown.
void savegame(int slot);
// Loads a slot (-1: the one remembered while the room faded out) and runs what the load asks
// of the interpreter: the replays, closing the sub room, entering the saved room. False when
// the slot was neither loaded nor armed for loading (no file, or a file that cannot be read).
bool loadgame(int slot);

// A restart is carried out when its start scene reads its first line, in the new game: until
// then a load of another slot takes its place. The cutscene step holds the start scene while
// the restart point waits for the room's fade-out (restartpointwaits), and tells when it takes
// the start scene up (startscenebegins), from which moment a load is an ordinary load.
bool restartpointwaits();
void startscenebegins();

}  // namespace eng

namespace eng::cmd {

void quit(const Cmd& c);
void loadgame(const Cmd& c);
void savegame(const Cmd& c);
void restart(const Cmd& c);

}  // namespace eng::cmd
