#include "world/editorlink.h"

namespace eng {

void editorlink() {}

}  // namespace eng
