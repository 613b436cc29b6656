#include "world/tickstubs.h"

#include "state/mainvars.h"
#include "world/scheduling.h"

namespace eng {

void animatecursor() {}
void editorlink() {}
void overlayfades() {}
void framesequenceandtexts() {}
void updateparticles() {}
void updatescreeneffects() {}
void easelights() {}
void slideandshake() {}
void speechandducking() {}
void musicvolumeandfade() {}
void movetextsandobjects() {}
void roomtransitions() {}
void camerastep() {}

// Until characters move, every instance stands where it is; the one part of the character loop
// that exists already is the release of walk waits, so a script that waits for a walk goes on.
void characterstep() {
  for (int32_t i = 1; i <= kRoomcharPassCap; ++i) releasewalkwaits(i);
}

void frameanimations() {}
void runhoververb() {}

}  // namespace eng
