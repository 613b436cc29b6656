// The places of a group's members (`RGroup.objxy`): where each stands from the group's top left,
// so that moving the group to a point moves the whole formation there. The `group` command lays
// them when it forms the group; a save game holds only the names, so a load lays them again
// from where the members were saved.
#pragma once

#include <cstdint>

namespace eng {

struct RGroup;

// The place of a member that stands in no room.
inline constexpr int32_t kNoGroupPlace = 9999;

// Lays the places of the group's members 1.. up to the first empty name: each member's object
// (in the last room, of rooms 1..roomcount, that has one of that name) at its rounded position,
// less the least x and the least y over every such object the members have. The places of
// empty names, and of members found nowhere, are kNoGroupPlace less that least.
void placegroup(RGroup& g);

}  // namespace eng
