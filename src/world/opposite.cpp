#include "world/opposite.h"

namespace eng {

int32_t oppositeanimation(int32_t a, int32_t definition, int32_t speaktime) { return a; }

}  // namespace eng
