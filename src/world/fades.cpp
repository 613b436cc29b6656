#include "world/fades.h"

namespace eng {

void overlayfades() {}
void roomtransitions() {}

}  // namespace eng
