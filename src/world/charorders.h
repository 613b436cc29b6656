// What the character commands change beyond single fields: the animation a
// script plays with the ones queued after it, the character the player
// controls, riding on a room object, and two characters exchanging their
// belongings or their places.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// Room character i plays animation `aktion` (1..36; 0 restarts the one it
// shows) from its first frame and returns to the one it showed before when it
// ends; the queued animations that are given replace those in their places, the
// others stay.
void playanimation(int32_t i, int32_t aktion, const std::array<std::optional<uint8_t>, 10>& queue);

// The player becomes `name`: an instance name one of the 300 instances has,
// "none" (nobody) or "last" (the one before). A click action waiting for the
// old player is dropped.
void setfocus(const std::string& name);

// Every instance 1..300 named `name` rides on the room object `object`: of the
// rooms holding one, the last decides where the ride starts.
void linkchar(const std::string& name, const std::string& object);

// Room character i gets off and stands on the cell it rode to.
void unlinkchar(int32_t i);

// Room characters i and j exchange the contents of their five inventories.
void exchangeinventories(int32_t i, int32_t j);

// Room characters i and j exchange places, poses, light, zoom and belongings;
// the player keeps control of the same place in the world.
void switchchars(int32_t i, int32_t j);

}  // namespace eng
