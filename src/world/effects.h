// Effect and light upkeep per tick: particles, screen effects with slow motion and the timer speed,
// light easing, the slide offset and screen shake.
#pragma once

namespace eng {

void updateparticles();      // the particle emitter and every live particle
void updatescreeneffects();  // effects, slow motion and the timer speed, rates, lightning
void easelights();           // characters, the current room and its objects
void slideandshake();        // slide offset and screen shake

}  // namespace eng
