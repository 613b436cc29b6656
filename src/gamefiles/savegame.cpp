#include "gamefiles/savegame.h"

#include <string>

#include "state/konsole.h"

namespace eng {

bool writerestartpoint() { return false; }

bool loadsavedgame(int slot) {
  syslog("Loading save games is not available yet (slot " + std::to_string(slot) + ").");
  return false;
}

}  // namespace eng
