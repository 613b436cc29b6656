#include "world/audio.h"

namespace eng {

void speechandducking() {}
void musicvolumeandfade() {}

}  // namespace eng
