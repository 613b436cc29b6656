// Object commands: the state, light, instance and movement of room objects and groups of
// them.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void group(const Cmd& c);
void setobj(const Cmd& c);
void setobjlight(const Cmd& c);
void instobj(const Cmd& c);
void moveobj(const Cmd& c);

}  // namespace eng::cmd
