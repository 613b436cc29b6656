#include "state/groupplaces.h"

#include <algorithm>

#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

void placegroup(RGroup& g) {
  const Engine& s = state();
  g.objxy.fill({kNoGroupPlace, kNoGroupPlace});
  point least{kNoGroupPlace, kNoGroupPlace};
  for (int32_t j = 1; j <= 20; ++j) {
    const std::string& member = g.objs.get(j);
    if (member.empty()) break;
    for (int32_t r = 1; r <= s.roomcount && s.rooms.has(r); ++r) {
      const Rroom& room = s.rooms.get(r);
      if (room.name.empty()) continue;
      // One object of a name in a room: the first.
      for (int32_t o = 1; o <= room.maxobj && room.objekt.has(o); ++o) {
        const Rroomobj& obj = room.objekt.get(o);
        if (obj.instance != member) continue;
        const point at{round32(obj.position.x), round32(obj.position.y)};
        g.objxy[j] = at;
        least = {std::min(least.X, at.X), std::min(least.Y, at.Y)};
        break;
      }
    }
  }
  for (int32_t j = 1; j <= 20; ++j) {
    g.objxy[j].X -= least.X;
    g.objxy[j].Y -= least.Y;
  }
}

}  // namespace eng
