// Variable commands: the game's strings, numbers and booleans, the files that keep some of them
// beyond a save game, random numbers and the language of the verb texts.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void setlanguage(const Cmd& c);
void setstring(const Cmd& c);
void savestring(const Cmd& c);
void loadstring(const Cmd& c);
void savenum(const Cmd& c);
void loadnum(const Cmd& c);
void randomnum(const Cmd& c);
void sqrt(const Cmd& c);
void setnum(const Cmd& c);
void setbool(const Cmd& c);

}  // namespace eng::cmd
