#include "world/effects.h"

namespace eng {

void updateparticles() {}
void updatescreeneffects() {}
void easelights() {}
void slideandshake() {}

}  // namespace eng
