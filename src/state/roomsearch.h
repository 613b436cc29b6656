// Room objects by instance name, in every room of the game at once: a script command names an
// object by its instance name and reaches it in each room that has one, and a group's places are
// laid from the same objects.
#pragma once

#include <functional>
#include <string>

namespace eng {

struct Rroomobj;

// What the search does after an object was visited.
enum class Next {
  room,  // on with the next room: one object of a name per room
  same,  // on within the same room
  stop,  // the whole search ends
};

// Visits the objects named `instance`, rooms 1..roomcount with a name, slots 1..maxobj in
// order. False when a visit stopped the search. An empty name finds nothing: a removed object
// has none and must never be reached again.
bool searchrooms(const std::string& instance, const std::function<Next(Rroomobj&)>& visit);

}  // namespace eng
