// Room commands: loading and unloading rooms, the screen change between them, the
// view's position and scrolling, the room light, the walk map, the fx shapes and the task bar.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void loadroom(const Cmd& c);
void unloadroom(const Cmd& c);
void setscreenchange(const Cmd& c);
void setpos(const Cmd& c);
void scrollspeed(const Cmd& c);
void setlight(const Cmd& c);
void setwalkmap(const Cmd& c);
void set_rect_walkmap(const Cmd& c);
void enablefxshape(const Cmd& c);
void taskbar(const Cmd& c);

}  // namespace eng::cmd
