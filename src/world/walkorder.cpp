#include "world/walkorder.h"

#include "state/mainvars.h"

namespace eng {

void startwalk(int32_t i, point cell) {
  Rroomchar& c = state().roomchars[i];
  c.walkto = cell;
  c.walkrest = {0, 0};
  c.isrunning = false;
  c.lookto = 999;
}

void stopwalk(int32_t i, point cell) { state().roomchars[i].walkto = cell; }

}  // namespace eng
