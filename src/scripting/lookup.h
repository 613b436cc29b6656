// Finding the things scripts name: named scripts, character instances, items and room objects.
// Names are compared whole, case included; callers lower-case them first.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "state/worldrecords.h"

namespace eng {

// The first named script (1..5000) called `name`; -1 when none is.
int32_t cutsceneindex(std::string_view name);
// The first character instance among 1..127 with that instance name; -1 when none has it. An
// empty name names no one.
int32_t roomcharindex(std::string_view instance);
// The same among all 300 instances, for the commands that reach every one.
int32_t anyroomcharindex(std::string_view instance);
// The first item 1..itemcount with that name; -1 when none has it.
int32_t itemindex(std::string_view name);
// The first of the game's rooms 1..roomcount with that name; -1 when none has it.
int32_t roomnamed(std::string_view name);
// Calls `visit` with the first room object of each named room 1..roomcount whose instance
// name is `instance`: one command can reach objects of the same name in several rooms.
void eachroomobject(std::string_view instance, const std::function<void(Rroomobj&)>& visit);
// The instance a character argument names: "self" is the character a walk-map cell script
// runs for, else the player.
std::string selfname(std::string_view name);
// The instance 1..127 a character argument (a field as written) names: references
// substituted, lower-cased, "self" resolved; -1 for nobody or no such instance.
int32_t characterarg(std::string_view field);

}  // namespace eng
