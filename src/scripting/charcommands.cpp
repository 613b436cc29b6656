// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/charcommands.h"

namespace eng::cmd {

void setchar(const Cmd& c) { notbuilt(c); }
void setcharlight(const Cmd& c) { notbuilt(c); }
void charzoom(const Cmd& c) { notbuilt(c); }
void stopzooming(const Cmd& c) { notbuilt(c); }
void setfocus(const Cmd& c) { notbuilt(c); }
void setfont(const Cmd& c) { notbuilt(c); }
void loadchar(const Cmd& c) { notbuilt(c); }
void linkchar(const Cmd& c) { notbuilt(c); }
void unlinkchar(const Cmd& c) { notbuilt(c); }
void exchange(const Cmd& c) { notbuilt(c); }
void switchchar(const Cmd& c) { notbuilt(c); }
void turnitoff(const Cmd& c) { notbuilt(c); }
void runspeed(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
