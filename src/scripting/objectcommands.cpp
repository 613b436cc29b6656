// Room objects by instance name, in every room of the game at once, and named groups of them.
#include "scripting/objectcommands.h"

#include <algorithm>
#include <functional>
#include <string>

#include "state/groupplaces.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/moveshares.h"
#include "state/numbers.h"
#include "state/roomsearch.h"
#include "state/substitute.h"

namespace eng::cmd {

namespace {

constexpr int32_t kGroups = 25;
constexpr int32_t kMembers = 20;
constexpr int32_t kFollowups = 10;  // arguments 3..12
constexpr double kAtOnce = 9999;    // pixels per tick: there in one tick
constexpr uint8_t kNoState = 255;   // an empty place in an object's queue of states

// Pixels per tick of the speed digits 0..9; 0 is there at once.
constexpr int32_t kSpeeds[] = {9999, 25, 21, 18, 15, 13, 9, 6, 3, 1};

// The states an object has: 0 hides it, 1..10 are its frames' states.
bool isstate(int32_t n) { return n >= 0 && n <= 10; }

// The group slot called `name`; 0 when no group is.
int32_t groupnamed(const std::string& name) {
  const Engine& s = state();
  for (int32_t g = 1; g <= kGroups; ++g)
    if (s.groups.get(g).name == name) return g;
  return 0;
}

// Visits every object a name argument reaches: when a group has the name, the objects of its
// members in member order (with the member's number), else the objects of that instance name
// (member 0).
void eachtarget(const std::string& name, const std::function<Next(Rroomobj&, int32_t)>& visit) {
  const int32_t g = groupnamed(name);
  if (g == 0) {
    searchrooms(name, [&](Rroomobj& o) { return visit(o, 0); });
    return;
  }
  for (int32_t j = 1; j <= kMembers; ++j) {
    // Read anew for each member: a visit may run commands, never one that moves the table.
    const std::string member = state().groups.get(g).objs.get(j);
    if (member.empty()) return;
    if (!searchrooms(member, [&](Rroomobj& o) { return visit(o, j); })) return;
  }
}

void refused(const Cmd& c, int32_t n) {
  syslog(std::string(c.name) + ": state " + inttostr(n) + " is not one of 0..10; left as it was");
}

// Arguments 3..12, each non-empty one a state: `take` gets its place (1..10) and the state.
// States outside 0..10 are refused with one console line.
void followups(const Cmd& c, const std::function<void(int32_t place, int32_t n)>& take) {
  for (int32_t k = 3; k < 3 + kFollowups; ++k) {
    const std::string text = c.field(k);
    if (text.empty()) continue;
    const int32_t n = numberarg(text);
    if (isstate(n))
      take(k - 2, n);
    else
      refused(c, n);
  }
}

Next setstate(const Cmd& c, Rroomobj& o) {
  const int32_t n = numberarg(c.field(2), o.zustand);
  if (n == -1) {
    o.instance.clear();
    return Next::same;
  }
  if (!isstate(n)) {
    refused(c, n);
    return Next::stop;
  }
  o.inst_zustand = -1;
  o.zustand_speicher.fill(kNoState);
  o.ani_step.fill(1);
  o.ani_pos.fill(1);
  o.doscriptline = true;
  o.zustand = n;
  // A skipped cutscene leaves the object in the last state of its queue at once.
  followups(c, [&](int32_t place, int32_t f) {
    if (c.instant)
      o.zustand = f;
    else
      o.zustand_speicher[place] = uint8_t(f);
  });
  return Next::room;
}

Next tempstate(const Cmd& c, Rroomobj& o) {
  const int32_t n = numberarg(c.field(2), o.zustand);
  if (!isstate(n)) {
    refused(c, n);
    return Next::same;
  }
  // The permanent state is remembered once; the room puts it back when it is left.
  if (o.inst_zustand == -1) o.inst_zustand = o.zustand;
  o.zustand = n;
  o.zustand_speicher.fill(kNoState);
  followups(c, [&](int32_t place, int32_t f) { o.zustand_speicher[place] = uint8_t(f); });
  return Next::same;
}

// A coordinate of a group member that is not relative keeps the member's place in the group.
bool relative(const std::string& text) { return text.starts_with('+') || text.starts_with('-'); }

// The ticks the move takes, as the script waits them; sets the speed (and for "ms" the time).
int32_t movespeedandwait(const Cmd& c, Rroomobj& o, double d) {
  const std::string how = substitutevars(c.field(4), true);
  if (lowercase(how).ends_with("ms")) {
    o.movetime = c.instant ? 0 : numberarg(std::string_view(how).substr(0, how.size() - 2));
    o.movespeed = o.movetime > 0 ? d / (o.movetime / 20.0) : kAtOnce;
    return o.movetime / 20 + 1;
  }
  const int32_t digit = numberarg(how);
  const int32_t speed = !c.instant && digit >= 0 && digit <= 9 ? kSpeeds[digit] : 9999;
  o.movespeed = speed;
  return round32(d) / speed + 1;
}

void moveone(const Cmd& c, Rroomobj& o, int32_t group, int32_t member) {
  point offset{};
  if (member > 0) {
    const point& at = state().groups.get(group).objxy.get(member);
    if (!relative(c.field(2))) offset.X = at.X;
    if (!relative(c.field(3))) offset.Y = at.Y;
  }
  o.sollpos.X = numberarg(c.field(2), o.sollpos.X) + offset.X;
  o.sollpos.Y = numberarg(c.field(3), o.sollpos.Y) + offset.Y;
  const double d = speedshares(o.speedxy, o.position, o.sollpos);
  const int32_t wait = movespeedandwait(c, o, d);
  if (c.instant || lowercase(c.field(5)) != "wait") return;
  // A negative time would leave a wait below zero, which counts down never (-1 waits for a
  // walk to end): the script does not wait for an object that is there at once.
  if (wait < 0) {
    syslog(std::string(c.name) + ": a negative time; the script does not wait");
    return;
  }
  waitcounter() = wait;
}

}  // namespace

void group(const Cmd& c) {
  Engine& s = state();
  const std::string name = namearg(c.field(1));
  int32_t g = groupnamed(name);
  if (g == 0) g = groupnamed("");
  if (g == 0) g = 1;
  RGroup& gr = s.groups[g];
  gr.name = name;
  gr.objs.fill(std::string());
  for (int32_t j = 1; j <= kMembers; ++j) {
    const std::string member = namearg(c.field(j + 1));
    if (member.empty()) break;
    gr.objs[j] = member;
  }
  placegroup(gr);
}

void setobj(const Cmd& c) {
  eachtarget(namearg(c.field(1)), [&](Rroomobj& o, int32_t) { return setstate(c, o); });
}

void setobjlight(const Cmd& c) {
  const bool fade = [&] {
    const std::string f = lowercase(c.field(5));
    return f == "fade" || f == "true";
  }();
  eachtarget(namearg(c.field(1)), [&](Rroomobj& o, int32_t) {
    for (int32_t i = 1; i <= 3; ++i) o.lightsoll[i] = numberarg(c.field(i + 1), o.lightsoll.get(i));
    // Without a fade the light is there at once; with one the tick eases it.
    if (!fade)
      for (int32_t i = 1; i <= 3; ++i) o.lightist[i] = o.lightsoll.get(i);
    return Next::room;
  });
}

void instobj(const Cmd& c) {
  searchrooms(namearg(c.field(1)), [&](Rroomobj& o) { return tempstate(c, o); });
}

void moveobj(const Cmd& c) {
  const std::string name = namearg(c.field(1));
  const int32_t g = groupnamed(name);
  eachtarget(name, [&](Rroomobj& o, int32_t member) {
    moveone(c, o, g, member);
    return Next::room;
  });
}

}  // namespace eng::cmd
