#include "world/cursor.h"

namespace eng {

void animatecursor() {}

}  // namespace eng
