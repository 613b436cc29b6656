#include "render/renderoverlay.h"

namespace eng {

// The overlay comes with the overlay renderer; until then its target stays clear.
void renderoverlay() {}

}  // namespace eng
