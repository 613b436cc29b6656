// The flow commands that act like the player: choosing a cursor or a verb, and clicks on
// things.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void instmouse(const Cmd& c);
void command(const Cmd& c);
void simclick(const Cmd& c);
void charsimclick(const Cmd& c);
void itemsimclick(const Cmd& c);

}  // namespace eng::cmd
