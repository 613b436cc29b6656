#include "world/cursor.h"

#include "state/mainvars.h"
#include "world/framestep.h"

namespace eng {

namespace {

void stepcursor(int32_t c) {
  Rmouse& m = state().mouserec;
  if (c < 1 || c > 10) return;
  loopframe(m.ani_step[c], m.ani_pos[c], m.animspeed.get(c), m.ani_count.get(c));
}

}  // namespace

// The current command's cursor, then cursor 10; when they are the same cursor it steps twice a
// tick, as games were made against.
void animatecursor() {
  Engine& s = state();
  if (s.cutmode.incutscene) return;
  stepcursor(s.mouserec.currentbefehl);
  stepcursor(10);
}

}  // namespace eng
