#include "shell/characterloop.h"

#include <string>

#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "world/characters.h"
#include "world/charimages.h"

namespace eng {

void characterloop() {
  characterupkeep();
  for (long long k : state().roomchars.inuse(1, kRoomcharPassCap)) {
    const int32_t i = int32_t(k);
    if (state().roomchars.get(i).instance.empty()) continue;
    characterwalk(i);
    // The idle animation, then the command left for the character's standing
    // still.
    if (std::string idle = characteridle(i); !idle.empty()) docommand(idle);
    if (std::string deferred = characterdeferred(i); !deferred.empty()) docommand(deferred);
    characterturn(i);
  }
}

}  // namespace eng
