// Game-control commands: quitting, loading, saving and restarting the running game.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void quit(const Cmd& c);
void loadgame(const Cmd& c);
void savegame(const Cmd& c);
void restart(const Cmd& c);

}  // namespace eng::cmd
