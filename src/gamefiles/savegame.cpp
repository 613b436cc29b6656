#include "gamefiles/savegame.h"

namespace eng {

bool writerestartpoint() { return false; }

}  // namespace eng
