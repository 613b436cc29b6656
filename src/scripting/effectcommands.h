// Screen-effect commands: starting and stopping the screen effects and shaking the screen.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void starteffect(const Cmd& c);
void stopeffect(const Cmd& c);
void jiggle(const Cmd& c);

}  // namespace eng::cmd
