// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/walkcommands.h"

namespace eng::cmd {

void walkto(const Cmd& c) { notbuilt(c); }
void stepto(const Cmd& c) { notbuilt(c); }
void follow(const Cmd& c) { notbuilt(c); }
void lookto(const Cmd& c) { notbuilt(c); }
void beamto(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
