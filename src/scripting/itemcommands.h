// Item commands: items and the inventories that hold them, links between items and
// picking things up.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void setitem(const Cmd& c);
void additem(const Cmd& c);
void delitem(const Cmd& c);
void givelink(const Cmd& c);
void link(const Cmd& c);
void pickup(const Cmd& c);

}  // namespace eng::cmd
