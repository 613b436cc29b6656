// Character commands: the state, light, zoom, font and speed of room characters, which
// one the player is, and characters linked to, exchanged with or loaded into a room.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void setchar(const Cmd& c);
void setcharlight(const Cmd& c);
void charzoom(const Cmd& c);
void stopzooming(const Cmd& c);
void setfocus(const Cmd& c);
void setfont(const Cmd& c);
void loadchar(const Cmd& c);
void linkchar(const Cmd& c);
void unlinkchar(const Cmd& c);
void exchange(const Cmd& c);
void switchchar(const Cmd& c);
void turnitoff(const Cmd& c);
void runspeed(const Cmd& c);

}  // namespace eng::cmd
