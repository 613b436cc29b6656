// Flow and script-control commands: waits, timers, cutscenes and minicuts, functions, break,
// skipping, and the switches of the player interface. The commands that act like the player
// (verbs and simulated clicks) belong to the same group and sit in clickcommands.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void test(const Cmd& c);
void wait(const Cmd& c);
void stopskip(const Cmd& c);
void settransparency(const Cmd& c);
void textspeed(const Cmd& c);
void textenabled(const Cmd& c);
void enablemenu(const Cmd& c);
void enablemouse(const Cmd& c);
void showmouse(const Cmd& c);
void timer(const Cmd& c);
void minicut(const Cmd& c);
void cutscene(const Cmd& c);
void function(const Cmd& c);
void stopfunction(const Cmd& c);
void breakscript(const Cmd& c);  // the command break

}  // namespace eng::cmd
