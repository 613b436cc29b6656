// Dialogue commands: starting a dialogue (text scene), its layout, showing and hiding its rows,
// changing its level and ending it.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void textscene(const Cmd& c);
void textscenestyle(const Cmd& c);
void activate(const Cmd& c);
void deactivate(const Cmd& c);
void gotolevel(const Cmd& c);
void endscene(const Cmd& c);

}  // namespace eng::cmd
