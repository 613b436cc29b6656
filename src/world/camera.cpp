#include "world/camera.h"

namespace eng {

void camerastep() {}

}  // namespace eng
