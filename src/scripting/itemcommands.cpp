// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/itemcommands.h"

namespace eng::cmd {

void setitem(const Cmd& c) { notbuilt(c); }
void additem(const Cmd& c) { notbuilt(c); }
void delitem(const Cmd& c) { notbuilt(c); }
void givelink(const Cmd& c) { notbuilt(c); }
void link(const Cmd& c) { notbuilt(c); }
void pickup(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
