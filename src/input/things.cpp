/*
 * Turns a hover name into the script that gets its events: the first three letters give the kind
 * and the digits after them the object number. "obj", "sub" and "coi" names look up that object in
 * the room passed for each kind; any other name goes to hoverscript. sendevent feeds the lookup
 * with the rooms current now and hands the script to geteventblock.
 */
#include "input/things.h"

#include "scripting/blocks.h"
#include "scripting/hoververb.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

std::string_view thingkind(std::string_view name) { return name.substr(0, 3); }

int32_t thingnumber(std::string_view name) {
  int32_t n = 0;
  // A name of three letters or fewer, or a tail trystrtoint rejects, gives 0; "obj12" gives 12.
  if (name.size() <= 3 || !trystrtoint(name.substr(3), n)) return 0;
  return n;
}

const stringlist* thingscript(std::string_view name, int32_t objroom, int32_t subroom,
                              int32_t coinroom) {
  const std::string_view kind = thingkind(name);
  const int32_t n = thingnumber(name);
  // Number 0 gives null without asking the room, so a bare "obj" names nothing.
  if (kind == "obj") return n ? roomobjectscript(objroom, n) : nullptr;
  if (kind == "sub") return n ? roomobjectscript(subroom, n) : nullptr;
  if (kind == "coi") return n ? roomobjectscript(coinroom, n) : nullptr;
  return hoverscript(name);
}

bool sendevent(std::string_view name, std::string_view event, bool store) {
  const Engine& s = state();
  const stringlist* script = thingscript(name, s.currentroom, s.subroomindex, s.coinroomindex);
  if (!script) return false;
  geteventblock(*script, event, store, "on");
  return true;
}

}  // namespace eng
