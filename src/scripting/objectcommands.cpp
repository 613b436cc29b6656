// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/objectcommands.h"

namespace eng::cmd {

void group(const Cmd& c) { notbuilt(c); }
void setobj(const Cmd& c) { notbuilt(c); }
void setobjlight(const Cmd& c) { notbuilt(c); }
void instobj(const Cmd& c) { notbuilt(c); }
void moveobj(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
