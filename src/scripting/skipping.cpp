#include "scripting/skipping.h"

#include <string>
#include <utility>

#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "world/ticktime.h"

namespace eng {

bool endskip(Skipspeed when) {
  Engine& s = state();
  Rcutmode& m = s.cutmode;
  if (!m.jumpover) return false;
  // Cleared first: a cutscene still running would otherwise defer its own music and room again.
  m.jumpover = false;
  bool changed = s.effects.slowmotionon || round32(50.0L * s.gamespeed) != tickspeed();
  if (when == Skipspeed::always || changed)
    settickspeed(s.effects.slowmotionist * 50.0 / 255.0 * s.gamespeed);
  std::string music = std::exchange(m.lastmusic, {});
  std::string room = std::exchange(m.lastroom, {});
  if (!music.empty()) docommand(music);
  if (!room.empty()) docommand(room);
  return true;
}

}  // namespace eng
