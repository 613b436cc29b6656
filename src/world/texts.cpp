#include "world/texts.h"

namespace eng {

void framesequenceandtexts() {}
void movetextsandobjects() {}

}  // namespace eng
