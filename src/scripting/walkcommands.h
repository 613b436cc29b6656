// Walking commands: walks to a place or a thing, following, turning and beaming; each
// hands the walk to the walking code and holds its source while the walk runs.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void walkto(const Cmd& c);  // also written runto
void stepto(const Cmd& c);
void follow(const Cmd& c);
void lookto(const Cmd& c);
void beamto(const Cmd& c);

}  // namespace eng::cmd
