// The handlers of the command table, one per command, grouped by the unit that holds them.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

// A command whose subsystem is not part of the engine yet: one console line names it.
void notbuilt(const Cmd& c);

// Flow and script control.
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
void instmouse(const Cmd& c);
void breakscript(const Cmd& c);
void command(const Cmd& c);
void simclick(const Cmd& c);
void charsimclick(const Cmd& c);
void itemsimclick(const Cmd& c);

// Game control.
void loadgame(const Cmd& c);
void savegame(const Cmd& c);
void restart(const Cmd& c);

// Variables.
void setlanguage(const Cmd& c);
void setstring(const Cmd& c);
void savestring(const Cmd& c);
void loadstring(const Cmd& c);
void savenum(const Cmd& c);
void loadnum(const Cmd& c);
void randomnum(const Cmd& c);
void sqrt(const Cmd& c);
void setnum(const Cmd& c);
void setbool(const Cmd& c);

// Dialogue.
void textscene(const Cmd& c);
void textscenestyle(const Cmd& c);
void activate(const Cmd& c);
void deactivate(const Cmd& c);
void gotolevel(const Cmd& c);
void endscene(const Cmd& c);

}  // namespace eng::cmd
