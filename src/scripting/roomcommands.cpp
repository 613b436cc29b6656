#include "scripting/roomcommands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "scripting/lookup.h"
#include "state/fadestyles.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "world/roomload.h"

namespace eng::cmd {

namespace {

// The room a name argument names; an unknown one is named in one console line.
int32_t namedroom(const Cmd& c, const std::string& name) {
  const int32_t room = roomnamed(name);
  if (room == -1) syslog(std::string(c.name) + ": no room is called '" + name + "'");
  return room;
}

// A transition argument: the style it names, if any.
std::optional<int32_t> transition(std::string_view text) { return readfadestyle(namearg(text)); }

bool trueorone(const std::string& flag) { return flag == "true" || flag == "1"; }

// A walk-map flag: "false" and "0" block the cell, anything else frees it.
uint8_t blockedvalue(const std::string& flag) { return flag == "false" || flag == "0" ? 1 : 0; }

bool onwalkmap(int32_t x, int32_t y) {
  return x >= 1 && x <= Walkmap::kWidth && y >= 1 && y <= Walkmap::kHeight;
}

// One axis of a view target in cells, relative to the cell it is in now.
int32_t celltarget(std::string_view text, int32_t pixels, double cellsize) {
  const double base =
      cellsize == 0 ? 0 : double(truncl(pixels / static_cast<long double>(cellsize)));
  return round32(static_cast<long double>(numberarg(text, base)) * cellsize);
}

}  // namespace

void loadroom(const Cmd& c) {
  Engine& s = state();
  const std::string name = namearg(c.field(1));
  // An unknown room changes nothing: no style, no fade-out with nothing to follow it.
  const int32_t room = namedroom(c, name);
  if (room == -1) return;
  if (loadwaiting()) return droproomchange(name);
  if (const std::string t = c.field(2); !t.empty())
    if (const std::optional<int32_t> style = transition(t)) {
      s.nextfadestyle = s.fadestyle;
      s.fadestyle = *style;
    }
  if (s.fadestate == kFadeFull && s.rooms.get(s.currentroom).name == name) return;
  if (s.fadestate != kFadeEmpty) return fadeouttoroom(name);
  loadroomnow(room);
}

void unloadroom(const Cmd&) { unloadshownroom(); }

void setscreenchange(const Cmd& c) {
  if (const std::optional<int32_t> style = transition(c.arg)) state().fadestyle = *style;
}

void setpos(const Cmd& c) {
  Engine& s = state();
  const int32_t room = namedroom(c, namearg(c.field(1)));
  if (room == -1) return;
  const std::string direction = lowercase(c.field(5));
  if (direction == "up") s.slidevector.Y = -240;
  if (direction == "down") s.slidevector.Y = 240;
  if (direction == "right") s.slidevector.X = 240;
  if (direction == "left") s.slidevector.X = -240;
  s.slideoffset.X = int32_t(roundratio(int64_t(s.gamewidth) * s.slidevector.X, 250));
  s.slideoffset.Y = int32_t(roundratio(int64_t(s.gameheight) * s.slidevector.Y, 250));
  s.walkcellsize = s.walkcell;
  Rroom& r = s.rooms[room];
  r.sollpos.X = celltarget(c.field(2), r.sollpos.X, s.walkcellsize);
  r.sollpos.Y = celltarget(c.field(3), r.sollpos.Y, s.walkcellsize);
  if (trueorone(lowercase(c.field(4)))) r.position = r.sollpos;
}

// A relative number counts from the speed in force.
void scrollspeed(const Cmd& c) {
  Engine& s = state();
  int32_t n = numberarg(c.arg, s.scrollspeed);
  if (n < 1) n = 1;
  if (n > 40 && n < 101) n = 40;
  s.camerafollow = n <= 100;
  if (n > 100) n -= 100;
  s.scrollspeed = n;
}

void setlight(const Cmd& c) {
  Engine& s = state();
  const std::string name = namearg(c.field(1));
  int32_t room;
  if (name == "self") {
    // No room is shown: there is nothing to light.
    if (s.currentroom < 1 || s.currentroom > s.roomcount) return;
    room = s.currentroom;
  } else {
    room = namedroom(c, name);
    if (room == -1) return;
  }
  Rroom& r = s.rooms[room];
  for (int32_t k = 1; k <= 3; ++k) r.light[k] = numberarg(c.field(k + 1), r.light.get(k));
  const std::string fade = lowercase(c.field(5));
  if (fade == "fade" || fade == "true") return;
  for (int32_t k = 1; k <= 3; ++k) r.lightist[k] = r.light.get(k);
}

void setwalkmap(const Cmd& c) {
  Engine& s = state();
  const std::string name = namearg(c.field(1));
  const int32_t x = numberarg(c.field(2), 0), y = numberarg(c.field(3), 0);
  if (!onwalkmap(x, y)) return;
  const int32_t room = namedroom(c, name);
  if (room == -1) return;
  s.rooms[room].walkmap.setblocked(x, y, blockedvalue(lowercase(c.field(4))));
}

// Only the cells of the map are visited, however far the range reaches past it.
void set_rect_walkmap(const Cmd& c) {
  Engine& s = state();
  const int32_t room = namedroom(c, namearg(c.field(1)));
  if (room == -1) return;
  const uint8_t blocked = blockedvalue(lowercase(c.field(6)));
  const int32_t x1 = std::max(numberarg(c.field(2), 0), 1);
  const int32_t x2 = std::min(numberarg(c.field(4), 0), Walkmap::kWidth);
  Walkmap& map = s.rooms[room].walkmap;
  for (int32_t x = x1; x <= x2; ++x) {
    const int32_t y1 = std::max(numberarg(c.field(3), 0), 1);
    const int32_t y2 = std::min(numberarg(c.field(5), 0), Walkmap::kHeight);
    for (int32_t y = y1; y <= y2; ++y) map.setblocked(x, y, blocked);
  }
}

void enablefxshape(const Cmd& c) { state().fxshapesenabled = c.lowerarg() == "true"; }

void taskbar(const Cmd& c) {
  Engine& s = state();
  s.taskbarenabled = s.taskbarshown = trueorone(c.lowerarg());
}

}  // namespace eng::cmd
