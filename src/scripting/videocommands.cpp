// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/videocommands.h"

namespace eng::cmd {

void playavi(const Cmd& c) { notbuilt(c); }
void stopavi(const Cmd& c) { notbuilt(c); }
void moviewait(const Cmd& c) { notbuilt(c); }
void playanimation(const Cmd& c) { notbuilt(c); }
void stopanimation(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
