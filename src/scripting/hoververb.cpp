#include "scripting/hoververb.h"

namespace eng {

void runhoververb() {}

}  // namespace eng
