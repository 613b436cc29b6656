/*
 * Finds things of the game by name: cutscenes, character instances, items and rooms give their
 * index, or -1 when nothing matches, and room objects are visited in place. Character lookups go
 * through selfname, so "self" becomes the self character's instance, or else the player's name.
 */
#include "scripting/lookup.h"

#include <string>

#include "scripting/arguments.h"
#include "state/mainvars.h"

namespace eng {

// Scans 1..hi() in order, so a duplicate name yields its lowest index.
int32_t cutsceneindex(std::string_view name) {
  const auto& cutscenes = state().cutscenes;
  for (int32_t i = 1; i <= cutscenes.hi(); ++i)
    if (cutscenes.get(i).name == name) return i;
  return -1;
}

namespace {

// The first instance among 1..last named `instance`. No name (an empty argument or variable, no
// player) finds no one: unused slots have none.
int32_t firstinstance(std::string_view instance, int32_t last) {
  if (instance.empty()) return -1;
  const auto& chars = state().roomchars;
  for (int32_t i = 1; i <= last; ++i)
    if (chars.get(i).instance == instance) return i;
  return -1;
}

}  // namespace

// Only slots 1..kRoomcharPassCap are searched; anyroomcharindex searches every slot up to hi().
int32_t roomcharindex(std::string_view instance) {
  return firstinstance(instance, kRoomcharPassCap);
}

int32_t anyroomcharindex(std::string_view instance) {
  return firstinstance(instance, int32_t(state().roomchars.hi()));
}

int32_t itemindex(std::string_view name) {
  const Engine& s = state();
  // The scan stops at the first index the list lacks, even when itemcount is higher.
  for (int32_t i = 1; i <= s.itemcount && s.items.has(i); ++i)
    if (s.items.get(i).name == name) return i;
  return -1;
}

int32_t roomnamed(std::string_view name) {
  const Engine& s = state();
  for (int32_t r = 1; r <= s.roomcount && s.rooms.has(r); ++r)
    if (s.rooms.get(r).name == name) return r;
  return -1;
}

void eachroomobject(std::string_view instance, const std::function<void(Rroomobj&)>& visit) {
  // No name (an empty argument or variable) names no object: a removed object has none.
  if (instance.empty()) return;
  Engine& s = state();
  for (int32_t r = 1; r <= s.roomcount && s.rooms.has(r); ++r) {
    // A room with an empty name is skipped, but the scan goes on past it.
    if (s.rooms.get(r).name.empty()) continue;
    Rroom& room = s.rooms[r];
    for (int32_t o = 1; o <= room.maxobj && room.objekt.has(o); ++o) {
      if (room.objekt.get(o).instance != instance) continue;
      visit(room.objekt[o]);
      // Only the first matching object in each room is visited, so a name used in several rooms is
      // visited once per room.
      break;
    }
  }
}

std::string selfname(std::string_view name) {
  const Engine& s = state();
  if (name != "self") return std::string(name);
  // A selfchar of -1, or one the list lacks, falls back to the player's name.
  if (s.selfchar != -1 && s.roomchars.has(s.selfchar)) return s.roomchars.get(s.selfchar).instance;
  return s.playername;
}

int32_t characterarg(std::string_view field) {
  const std::string name = selfname(namearg(field));
  if (name == kNobody) return -1;
  return roomcharindex(name);
}

}  // namespace eng
