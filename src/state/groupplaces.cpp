#include "state/groupplaces.h"

#include <algorithm>

#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/roomsearch.h"

namespace eng {

void placegroup(RGroup& g) {
  g.objxy.fill({kNoGroupPlace, kNoGroupPlace});
  point least{kNoGroupPlace, kNoGroupPlace};
  for (int32_t j = 1; j <= 20; ++j) {
    const std::string& member = g.objs.get(j);
    if (member.empty()) break;
    // One object of a name in a room: the first; the last room that has one lays the place.
    searchrooms(member, [&](Rroomobj& obj) {
      const point at{round32(obj.position.x), round32(obj.position.y)};
      g.objxy[j] = at;
      least = {std::min(least.X, at.X), std::min(least.Y, at.Y)};
      return Next::room;
    });
  }
  for (int32_t j = 1; j <= 20; ++j) {
    g.objxy[j].X -= least.X;
    g.objxy[j].Y -= least.Y;
  }
}

}  // namespace eng
