#include "shell/characterloop.h"

#include <string>

#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "world/characters.h"
#include "world/charimages.h"

namespace eng {

void characterloop() {
  characterupkeep();
  for (int32_t i = 1; i <= kRoomcharPassCap; ++i) {
    if (state().roomchars.get(i).instance.empty())
      continue;
    characterwalk(i);
    // The idle animation, then the command left for the character's standing
    // still.
    if (std::string idle = characteridle(i); !idle.empty())
      docommand(idle);
    if (std::string deferred = characterdeferred(i); !deferred.empty())
      docommand(deferred);
    characterturn(i);
  }
}

} // namespace eng
