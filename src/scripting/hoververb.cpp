#include "scripting/hoververb.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "scripting/blocks.h"
#include "scripting/lookup.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

// The hover kinds a deferred verb applies to. The objects of the any room and of the verb coin
// never get one: the coin's objects stand for verbs themselves.
constexpr std::array<std::string_view, 5> kVerbkinds{"obj", "chr", "ite", "bed", "sub"};

}  // namespace

const stringlist* roomobjectscript(int32_t room, int32_t n) {
  const Engine& s = state();
  if (room < 1 || room > s.roomcount || !s.rooms.has(room)) return nullptr;
  const Rroom& r = s.rooms.get(room);
  return r.objekt.has(n) ? &r.objekt.get(n).skript : nullptr;
}

bool verbkind(std::string_view hovername) {
  return std::find(kVerbkinds.begin(), kVerbkinds.end(), hovername.substr(0, 3)) !=
         kVerbkinds.end();
}

const stringlist* hoverscript(std::string_view hovername) {
  const Engine& s = state();
  const std::string_view kind = hovername.substr(0, 3);
  int32_t n = 0;
  // Only the names of things carry a number; "walk" and the names no thing has carry none.
  if (hovername.size() <= 3 || !trystrtoint(hovername.substr(3), n)) return nullptr;
  if (kind == "obj") return roomobjectscript(s.currentroom, n);
  if (kind == "any") return roomobjectscript(s.anyroomindex, n);
  if (kind == "sub") return roomobjectscript(s.subroomindex, n);
  if (kind == "coi") return roomobjectscript(s.coinroomindex, n);
  if (kind == "bed") return roomobjectscript(s.taskbarroomindex, n);
  if (kind == "chr") return s.roomchars.has(n) ? &s.roomchars.get(n).charskript : nullptr;
  if (kind == "ite" || kind == "tsi") return s.items.has(n) ? &s.items.get(n).skript : nullptr;
  return nullptr;
}

void storecantblock() {
  Engine& s = state();
  if (s.playername == kNobody) return;
  const int32_t player = roomcharindex(s.playername);
  if (player < 0) return;
  const stringlist& own = s.roomchars.get(player).charskript;
  geteventblock(own, "cant" + s.currentverb, true, "on");
  if (s.pendingaction.empty()) geteventblock(own, "cantall", true, "on");
}

void runhoververb() {
  Engine& s = state();
  const std::string_view kind = std::string_view(s.hovername).substr(0, 3);
  if (s.currentverb.empty() || s.cutmode.incutscene || s.infotext.empty()) return;
  if (!verbkind(kind)) return;
  s.pendingaction.clear();
  if (const stringlist* script = hoverscript(s.hovername)) {
    geteventblock(*script, s.currentverb, true, "on");
    // A character answering the verb holds the second loop until the action is done.
    if (kind == "chr" && !s.pendingaction.empty()) s.doubleclickrun = true;
  }
  if (s.pendingaction.empty()) storecantblock();
}

}  // namespace eng
