// Overlay-room commands: the sub room and the verb coin shown over the current room, and
// which inventory is shown and how far it is scrolled.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void subroom(const Cmd& c);
void coinsub(const Cmd& c);
void popupcoin(const Cmd& c);
void returnsubroom(const Cmd& c);  // the command return
void coinreturn(const Cmd& c);
void realcoinreturn(const Cmd& c);
void realreturn(const Cmd& c);
void showinv(const Cmd& c);  // also written showinventory
void inv_up(const Cmd& c);
void inv_down(const Cmd& c);

}  // namespace eng::cmd
