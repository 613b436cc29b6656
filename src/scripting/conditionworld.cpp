// The condition tests on the world: rooms, room objects, characters, items and inventories.
#include <algorithm>

#include "scripting/conditiontests.h"
#include "scripting/lookup.h"
#include "state/evalexpr.h"
#include "state/fields.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/stringlists.h"
#include "state/substitute.h"

namespace eng::cond {

// Substitutes the variable references first and lower-cases the result, so a name written with a
// reference, or in any case, still matches the lower-case names it is compared with.
std::string substituted(std::string_view field) { return lowercase(substitutevars(field, false)); }

// The operand is evaluated first. A leading "<" or ">" picks that comparison against the integer
// after it, and anything else is tested for equality. With value 3, "<5" holds, "5" fails and ">2"
// holds.
bool compares(long double value, std::string_view operand) {
  std::string e = evalexpr(operand);
  if (e.starts_with('<')) return value < strtoint(std::string_view(e).substr(1));
  if (e.starts_with('>')) return value > strtoint(std::string_view(e).substr(1));
  return value == strtoint(e);
}

namespace {

// "self" in a condition is the player, whoever a cell script runs for.
std::string player(std::string name) { return name == "self" ? state().playername : name; }

// Holds when any room object with that name passes the comparison. Once one object has passed, the
// `||` short-circuits, so the operand is not evaluated again for the objects that follow.
bool objectmeets(const std::string& arg, long double (*value)(const Rroomobj&)) {
  std::string name = substituted(fieldof(arg, 1));
  std::string operand = fieldof(arg, 2);
  bool holds = false;
  eachroomobject(name, [&](Rroomobj& o) { holds = holds || compares(value(o), operand); });
  return holds;
}

}  // namespace

bool room(const std::string& arg) {
  const Engine& s = state();
  // Compares against the current room's name only, not against any other room in the table.
  return substituted(fieldof(arg, 1)) == s.rooms.get(s.currentroom).name;
}

bool ischar(const std::string& arg) {
  const Engine& s = state();
  std::string name = substituted(fieldof(arg, 1));
  // A selfchar outside 1..kRoomcharPassCap, such as -1, never matches, whatever name is given.
  return s.selfchar >= 1 && s.selfchar <= kRoomcharPassCap &&
         s.roomchars.get(s.selfchar).instance == name;
}

bool hasitem(const std::string& arg) {
  const Engine& s = state();
  std::string who = player(substituted(fieldof(arg, 1)));
  std::string what = substituted(fieldof(arg, 2));
  // For "off" or nobody, the item counts as held if it is in any inventory list at all.
  if (who == "off" || who == kNobody) {
    return std::any_of(s.inventorylists.begin(), s.inventorylists.end(),
                       [&](const stringlist& l) { return listhas(l, what); });
  }
  int32_t c = roomcharindex(who);
  // A name that is not a room character never holds an item.
  if (c < 0) return false;
  const auto& inv = s.roomchars.get(c).inventory;
  return std::any_of(inv.begin(), inv.end(), [&](const stringlist& l) { return listhas(l, what); });
}

bool yobj(const std::string& arg) {
  return objectmeets(arg, [](const Rroomobj& o) { return static_cast<long double>(o.position.y); });
}

bool xobj(const std::string& arg) {
  return objectmeets(arg, [](const Rroomobj& o) { return static_cast<long double>(o.position.x); });
}

bool obj(const std::string& arg) {
  return objectmeets(arg, [](const Rroomobj& o) { return static_cast<long double>(o.zustand); });
}

bool charin(const std::string& arg) {
  int32_t c = roomcharindex(player(substituted(fieldof(arg, 1))));
  // An unknown character fails at once, before its place is looked up.
  return c >= 0 && state().roomchars.get(c).iswhere == substituted(fieldof(arg, 2));
}

bool focus(const std::string& arg) {
  std::string name = substituted(arg);
  // "none" is compared as kNobody, the value playername holds when no one has focus.
  return state().playername == (name == "none" ? std::string(kNobody) : name);
}

bool item(const std::string& arg) {
  int32_t i = itemindex(substituted(fieldof(arg, 1)));
  // An unknown item fails; otherwise its state goes through the same "<", ">" or equality test as
  // objects.
  return i >= 0 && compares(state().items.get(i).zustand, fieldof(arg, 2));
}

}  // namespace eng::cond
