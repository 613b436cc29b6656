// Video commands: videos played over the game and frame animations.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void playavi(const Cmd& c);  // also written playvideo
void stopavi(const Cmd& c);  // also written stopvideo
void moviewait(const Cmd& c);
void playanimation(const Cmd& c);
void stopanimation(const Cmd& c);

}  // namespace eng::cmd
