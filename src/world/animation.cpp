#include "world/animation.h"

namespace eng {

void frameanimations() {}

}  // namespace eng
