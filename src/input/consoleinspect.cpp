// The console's inspections: what it prints about a room, an object instance, a character
// instance, the running functions, the variables in use and the placed texts.
#include <cstdint>
#include <string>

#include "input/console.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

constexpr int32_t kRoomSlots = 1000;
constexpr int32_t kObjectSlots = 200;

void separator() { konsolereply("--------------------------------"); }
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

template <typename Light>
std::string lighttext(const Light& l) {
  return inttostr(l.get(1)) + ";" + inttostr(l.get(2)) + ";" + inttostr(l.get(3));
}

// The rooms a name may be looked for in: 1..`roomcount`, never past the table.
int32_t lastroom() {
  const int32_t n = state().roomcount;
  return n < kRoomSlots ? n : kRoomSlots;
}

// x div w for the view position; a game without a cell size has no cells to count in.
int64_t cells(int32_t x, int32_t w) { return w > 0 ? x / w : 0; }

// The walk-map cell of a room pixel: Trunc((x - offset) / w) + 1.
int64_t walkcellof(double x, double offset, double w) { return truncl((x - offset) / w) + 1; }

}  // namespace

void inspectroom(const std::string& name) {
  const Engine& s = state();
  for (int32_t r = 1; r <= lastroom(); ++r) {
    const Rroom& room = s.rooms.get(r);
    if (room.name != name) continue;
    separator();
    konsolereply("Room " + quoted(name));
    separator();
    konsolereply("Width : " + inttostr(room.width) + " Height : " + inttostr(room.height));
    konsolereply("Viewposition : " + inttostr(cells(room.position.X, s.walkcell)) + "/" +
                 inttostr(cells(room.position.Y, s.walkcell)));
    konsolereply("Light : " + lighttext(room.light));
    return;
  }
  konsolereply("Room " + quoted(name) + " not found.");
}

void inspectobject(const std::string& name) {
  const Engine& s = state();
  for (int32_t r = 1; r <= lastroom(); ++r) {
    const Rroom& room = s.rooms.get(r);
    if (room.name.empty()) continue;
    const int32_t last = room.maxobj < kObjectSlots ? room.maxobj : kObjectSlots;
    for (int32_t n = 1; n <= last; ++n) {
      const Rroomobj& o = room.objekt.get(n);
      if (o.instance != name) continue;
      separator();
      konsolereply("Object " + quoted(name));
      separator();
      konsolereply("State : " + inttostr(o.zustand));
      konsolereply("Position : " + inttostr(roundl(o.position.x)) + "/" +
                   inttostr(roundl(o.position.y)));
      konsolereply("Light : " + lighttext(o.lightist));
      return;
    }
  }
  konsolereply("Object " + quoted(name) + " not found.");
}

void inspectcharacter(const std::string& name) {
  Engine& s = state();
  for (int32_t i = 1; i <= kRoomcharPassCap; ++i) {
    const Rroomchar& c = s.roomchars.get(i);
    if (c.instance != name) continue;
    separator();
    konsolereply("Character " + quoted(name));
    separator();
    konsolereply("Where : " + c.iswhere);
    konsolereply("Char Zoom : " + inttostr(c.charzoom_ist) + "%");
    konsolereply("Position  (Pixel): " + inttostr(roundl(c.position.x)) + "/" +
                 inttostr(roundl(c.position.y)));
    for (int32_t r = 1; r <= lastroom(); ++r) {
      const Rroom& room = s.rooms.get(r);
      if (room.name != c.iswhere) continue;
      s.walkcellsize = room.doppelwalkmap ? s.walkcelldouble : double(s.walkcell);
      break;
    }
    const double w = s.walkcellsize;
    // Without a cell size there is no cell to name: the division would not be a number.
    const std::string cell = w > 0 ? inttostr(walkcellof(c.position.x, c.walkpixel.x, w)) + "/" +
                                         inttostr(walkcellof(c.position.y, c.walkpixel.y, w))
                                   : "-";
    konsolereply("Position  (Walkmap): " + cell);
    konsolereply("Light : " + lighttext(c.lightist));
    return;
  }
  konsolereply("Character " + quoted(name) + " not found.");
}

void inspectfunctions() {
  const Engine& s = state();
  separator();
  konsolereply("Functions currently running");
  separator();
  bool any = false;
  for (const Rfunction& f : s.scriptfunctions) {
    if (f.scriptname.empty()) continue;
    konsolereply("   -" + f.scriptname);
    any = true;
  }
  if (!any) konsolereply("The are no functions in progress.");
}

void inspectvariables() {
  const Engine& s = state();
  int32_t n = 0;
  for (int32_t i = 1; i <= 3000; ++i)
    if (!s.gameints.get(i).name.empty()) ++n;
  konsolereply("There are currently " + inttostr(n) + " numbers and strings in use.");
}

void inspecttextouts() {
  const Engine& s = state();
  separator();
  konsolereply("Textout Strings used so far");
  separator();
  for (int32_t i = 1; i <= 1000; ++i) {
    const RTextline& t = s.textlines.get(i);
    if (!t.showntext.empty()) konsolelog(inttostr(i) + ": " + t.showntext);
  }
}

}  // namespace eng
