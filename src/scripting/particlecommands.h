// Particle commands: the particle settings, the view they are drawn in, and starting and
// stopping them.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void setparticles(const Cmd& c);
void particleview(const Cmd& c);
void startparticles(const Cmd& c);
void stopparticles(const Cmd& c);

}  // namespace eng::cmd
