// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/particlecommands.h"

namespace eng::cmd {

void setparticles(const Cmd& c) { notbuilt(c); }
void particleview(const Cmd& c) { notbuilt(c); }
void startparticles(const Cmd& c) { notbuilt(c); }
void stopparticles(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
