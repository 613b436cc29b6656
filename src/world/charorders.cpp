/*
 * Carries out character commands that change several fields of the engine state's room characters
 * at once: starting a script animation with its queue, moving player focus, riding on or leaving a
 * room object, and exchanging inventories or whole places. Each function indexes room characters
 * by their 1-based slot, and switchchars runs exchangeinventories before it swaps the rest.
 */
#include "world/charorders.h"

#include <utility>

#include "state/mainvars.h"
#include "state/numbers.h"
#include "world/characters.h"

namespace eng {

void playanimation(int32_t i, int32_t aktion, const std::array<std::optional<uint8_t>, 10>& queue) {
  Rroomchar& c = state().roomchars[i];
  // The backup is taken only when none is held, so starting a second animation over a running one
  // keeps the first saved action.
  if (c.aktionbackup == 0) c.aktionbackup = c.aktion;
  if (aktion != 0) c.aktion = aktion;
  // An animation number outside 1..36 (a script or a save game) has no counters
  // to reset.
  if (c.aktion >= 1 && c.aktion <= 36) {
    c.anistep[c.aktion] = 1;
    c.anipos[c.aktion] = 1;
  }
  c.doscriptline = true;
  for (int32_t k = 1; k <= 10; ++k)
    if (queue[size_t(k - 1)]) c.zustandspeicher[k] = *queue[size_t(k - 1)];
}

void setfocus(const std::string& name) {
  Engine& s = state();
  std::string old = s.playername;
  // The old player is saved first, so "last" given twice switches back and forth between the same
  // two players.
  s.playername = name == "none" ? kNobody : name == "last" ? s.lastplayername : name;
  s.lastplayername = std::move(old);
  s.pendingaction.clear();
  s.pendingwalkto = {-1, -1};
}

void linkchar(const std::string& name, const std::string& object) {
  Engine& s = state();
  for (int32_t k = 1; k <= s.roomchars.hi(); ++k) {
    if (s.roomchars.get(k).instance != name) continue;
    Rroomchar& c = s.roomchars[k];
    // No break leaves this room loop, so when several rooms hold the object, the last room
    // searched sets linkx and linky.
    for (int32_t r = 1; r <= s.rooms.hi(); ++r) {
      if (!s.rooms.allocated(r) || s.rooms.get(r).name.empty()) continue;
      const Rroom& room = s.rooms.get(r);
      for (int32_t o = 1; o <= room.objekt.hi(); ++o) {
        if (!room.objekt.allocated(o)) continue;
        const Rroomobj& ro = room.objekt.get(o);
        if (ro.instance != object) continue;
        c.islinked = true;
        c.linkedto = object;
        c.linkx = round32(ro.position.x);
        c.linky = round32(ro.position.y);
        break;
      }
    }
  }
}

void unlinkchar(int32_t i) {
  Engine& s = state();
  Rroomchar& c = s.roomchars[i];
  c.islinked = false;
  s.walkcellsize = cellsizeof(c.iswhere, s.walkcellsize);
  const double w = s.walkcellsize;
  // Rounds (w/2 + pos)/w to a 1-based walk cell: with w = 10 and x = 37, 42/10 = 4.2 gives cell 4.
  c.walkto = {round32((w / 2 + c.position.x) / w), round32((w / 2 + c.position.y) / w)};
  c.walkrest = {0, 0};
}

void exchangeinventories(int32_t i, int32_t j) {
  Engine& s = state();
  Rroomchar& a = s.roomchars[i];
  Rroomchar& b = s.roomchars[j];
  for (int32_t k = 1; k <= 5; ++k) {
    std::swap(a.inventory[k], b.inventory[k]);
    std::swap(a.inventorycount[k], b.inventorycount[k]);
  }
}

void switchchars(int32_t i, int32_t j) {
  Engine& s = state();
  Rroomchar& a = s.roomchars[i];
  Rroomchar& b = s.roomchars[j];
  exchangeinventories(i, j);
  std::swap(a.iswhere, b.iswhere);
  std::swap(a.charzoom_ist, b.charzoom_ist);
  std::swap(a.charzoom_soll, b.charzoom_soll);
  std::swap(a.aktion, b.aktion);
  std::swap(a.startdirection, b.startdirection);
  std::swap(a.zoom, b.zoom);
  std::swap(a.position, b.position);
  std::swap(a.lightist, b.lightist);
  std::swap(a.lightsoll, b.lightsoll);
  std::swap(a.lastpos, b.lastpos);
  std::swap(a.walkto, b.walkto);
  if (s.playername == a.instance)
    s.playername = b.instance;
  else if (s.playername == b.instance)
    s.playername = a.instance;
}

}  // namespace eng
