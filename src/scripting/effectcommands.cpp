// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/effectcommands.h"

namespace eng::cmd {

void starteffect(const Cmd& c) { notbuilt(c); }
void stopeffect(const Cmd& c) { notbuilt(c); }
void jiggle(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
