// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/roomcommands.h"

namespace eng::cmd {

void loadroom(const Cmd& c) { notbuilt(c); }
void unloadroom(const Cmd& c) { notbuilt(c); }
void setscreenchange(const Cmd& c) { notbuilt(c); }
void setpos(const Cmd& c) { notbuilt(c); }
void scrollspeed(const Cmd& c) { notbuilt(c); }
void setlight(const Cmd& c) { notbuilt(c); }
void setwalkmap(const Cmd& c) { notbuilt(c); }
void set_rect_walkmap(const Cmd& c) { notbuilt(c); }
void enablefxshape(const Cmd& c) { notbuilt(c); }
void taskbar(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
