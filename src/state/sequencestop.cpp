#include "state/sequencestop.h"

#include "state/imageslots.h"
#include "state/mainvars.h"

namespace eng {

void stopframesequence() {
  Rmovie& m = state().movie;
  m.active = false;
  m.name.clear();
  m.count = 0;
  // Slot 0 never holds a picture (a fresh state has 0 where a loaded game has -1).
  for (int32_t k = 1; k <= kMaxSequenceFrames; ++k) {
    if (m.images.get(k) >= 1) freeimage(m.images.get(k));
    m.images[k] = -1;
  }
}

}  // namespace eng
