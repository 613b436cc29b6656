/*
 * Hands each object whose instance name matches to the visitor, room by room and slot by slot; the
 * visitor's Next answer moves on, skips the rest of the room or ends the whole search.
 */
#include "state/roomsearch.h"

#include "state/mainvars.h"

namespace eng {

bool searchrooms(const std::string& instance, const std::function<Next(Rroomobj&)>& visit) {
  Engine& s = state();
  if (instance.empty()) return true;
  // Also stops at the first room index the table lacks.
  for (int32_t r = 1; r <= s.roomcount && s.rooms.has(r); ++r) {
    if (s.rooms.get(r).name.empty()) continue;
    Rroom& room = s.rooms[r];
    for (int32_t o = 1; o <= room.maxobj && room.objekt.has(o); ++o) {
      if (room.objekt.get(o).instance != instance) continue;
      const Next next = visit(room.objekt[o]);
      if (next == Next::stop) return false;
      if (next == Next::room) break;
    }
  }
  return true;
}

}  // namespace eng
