#include "state/substitute.h"

#include <algorithm>

#include "state/dateparts.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/utf8.h"

namespace eng {

namespace {

// What a name turned out to be, which decides whether an empty value becomes "0".
enum class Marker { none, text, textvar, numbervar };

struct Lookup {
  bool floatmode;
  bool knowsobjects;  // resolvevar has no "obj" forms
};

struct Resolved {
  std::string value;
  Marker marker = Marker::none;
};

bool startswith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The instance 1..300 with that name, 0 when there is none.
int32_t instanceindex(const Engine& e, std::string_view name) {
  for (int32_t i = 1; i <= e.roomchars.hi(); ++i)
    if (e.roomchars.get(i).instance == name) return i;
  return 0;
}

std::string footpoint(const Engine& e, std::string_view instance, bool y) {
  int32_t i = instanceindex(e, instance);
  if (i == 0) return {};
  const Rroomchar& c = e.roomchars.get(i);
  long double pos = y ? c.position.y : c.position.x;
  long double walk = y ? c.walkpixel.y : c.walkpixel.x;
  return inttostr(roundl(pos - walk));
}

std::string playerfootpoint(const Engine& e, bool y) {
  return e.playername == kNobody ? "0" : footpoint(e, e.playername, y);
}

std::string zoomof(const Engine& e, std::string_view instance) {
  int32_t i = instanceindex(e, instance);
  return i == 0 ? std::string() : floattostr(e.roomchars.get(i).zoom);
}

// The rooms are searched in order and a later room with the instance replaces the value.
enum class Objpart { zustand, x, y };
std::string roomobject(const Engine& e, std::string_view instance, Objpart part) {
  std::string value;
  int32_t rooms = std::min<int32_t>(e.roomcount, int32_t(e.rooms.hi()));
  for (int32_t r = 1; r <= rooms; ++r) {
    const Rroom& room = e.rooms.get(r);
    int32_t count = std::min<int32_t>(room.maxobj, int32_t(room.objekt.hi()));
    for (int32_t o = 1; o <= count; ++o) {
      const Rroomobj& obj = room.objekt.get(o);
      if (obj.instance != instance) continue;
      if (part == Objpart::zustand) value = inttostr(obj.zustand);
      if (part == Objpart::x) value = inttostr(roundl(obj.position.x));
      if (part == Objpart::y) value = inttostr(roundl(obj.position.y));
      break;
    }
  }
  return value;
}

std::string twodigits(int32_t v) { return v < 10 && v >= 0 ? "0" + inttostr(v) : inttostr(v); }

const Rroom* shownroom(const Engine& e) {
  if (e.currentroom <= 0 || !e.rooms.has(e.currentroom)) return nullptr;
  return &e.rooms.get(e.currentroom);
}

std::string capitalised(const std::string& name) {
  std::size_t pos = 0;
  if (name.empty()) return name;
  char32_t first = utf8next(name, pos);
  std::string out;
  utf8append(out, uppercaseof(first));
  return out + name.substr(pos);
}

std::string roomscroll(const Engine& e, bool y) {
  const Rroom* room = shownroom(e);
  if (!room) return {};
  if (e.walkcell <= 0) return "0";  // no game loaded yet: no cell size to divide by
  return inttostr((y ? room->position.Y : room->position.X) / e.walkcell);
}

// The built-in names. Each entry either sets the value (and maybe the marker) or leaves it.
using Handler = void (*)(const Engine&, std::string_view arg, Resolved&);
struct Form {
  std::string_view name;
  bool prefix;  // the name is followed by an instance name
  bool object;  // an "obj" form, unknown to resolvevar
  Handler handler;
};

const Form forms[] = {
    {"mousex", false, false, [](const Engine& e, std::string_view, Resolved& r) { r.value = inttostr(e.mousepos.X); }},
    {"mousey", false, false, [](const Engine& e, std::string_view, Resolved& r) { r.value = inttostr(e.mousepos.Y); }},
    {"charx", false, false, [](const Engine& e, std::string_view, Resolved& r) { r.value = playerfootpoint(e, false); }},
    {"chary", false, false, [](const Engine& e, std::string_view, Resolved& r) { r.value = playerfootpoint(e, true); }},
    {"charx:", true, false, [](const Engine& e, std::string_view a, Resolved& r) { r.value = footpoint(e, a, false); }},
    {"chary:", true, false, [](const Engine& e, std::string_view a, Resolved& r) { r.value = footpoint(e, a, true); }},
    {"obj:", true, true, [](const Engine& e, std::string_view a, Resolved& r) { r.value = roomobject(e, a, Objpart::zustand); }},
    {"objx:", true, true, [](const Engine& e, std::string_view a, Resolved& r) { r.value = roomobject(e, a, Objpart::x); }},
    {"objy:", true, true, [](const Engine& e, std::string_view a, Resolved& r) { r.value = roomobject(e, a, Objpart::y); }},
    {"charzoom", false, false, [](const Engine& e, std::string_view, Resolved& r) {
       r.value = e.playername == kNobody ? "0" : zoomof(e, e.playername); }},
    {"charzoom:", true, false, [](const Engine& e, std::string_view a, Resolved& r) { r.value = zoomof(e, a); }},
    {"hour", false, false, [](const Engine&, std::string_view, Resolved& r) { r.value = inttostr(timepart(1)); }},
    {"minute", false, false, [](const Engine&, std::string_view, Resolved& r) { r.value = twodigits(timepart(2)); }},
    {"second", false, false, [](const Engine&, std::string_view, Resolved& r) { r.value = twodigits(timepart(3)); }},
    {"year", false, false, [](const Engine&, std::string_view, Resolved& r) { r.value = inttostr(datepart(1)); }},
    {"month", false, false, [](const Engine&, std::string_view, Resolved& r) { r.value = inttostr(datepart(2)); }},
    {"day", false, false, [](const Engine&, std::string_view, Resolved& r) { r.value = inttostr(datepart(3)); }},
    {"leftbracket", false, false, [](const Engine&, std::string_view, Resolved& r) { r.value = "("; }},
    {"rightbracket", false, false, [](const Engine&, std::string_view, Resolved& r) { r.value = ")"; }},
    {"actiontext", false, false, [](const Engine& e, std::string_view, Resolved& r) {
       r.value = e.actiontextvar;
       r.marker = Marker::text; }},
    {"currentroom", false, false, [](const Engine& e, std::string_view, Resolved& r) {
       if (const Rroom* room = shownroom(e)) r.value = capitalised(room->name), r.marker = Marker::text; }},
    {"roomx", false, false, [](const Engine& e, std::string_view, Resolved& r) { r.value = roomscroll(e, false); }},
    {"roomy", false, false, [](const Engine& e, std::string_view, Resolved& r) { r.value = roomscroll(e, true); }},
};

void builtin(const Engine& e, std::string_view name, const Lookup& how, Resolved& r) {
  for (const Form& f : forms) {
    if (f.object && !how.knowsobjects) continue;
    bool match = f.prefix ? startswith(name, f.name) : name == f.name;
    if (match) f.handler(e, name.substr(f.prefix ? f.name.size() : name.size()), r);
  }
}

void gamevariable(const Engine& e, std::string_view name, const Lookup& how, Resolved& r) {
  for (int32_t i = 1; i <= e.gameints.hi(); ++i) {
    const Rgameint& v = e.gameints.get(i);
    if (v.name != name) continue;
    r.marker = v.isstring ? Marker::textvar : Marker::numbervar;
    if (v.isstring) r.value = v.text;
    else r.value = how.floatmode ? floattostr(v.kommawert) : inttostr(v.wert);
    return;
  }
}

Resolved resolve(const Engine& e, std::string_view name, const Lookup& how) {
  Resolved r;
  if (name.empty()) return r;
  builtin(e, name, how, r);
  if (r.value.empty()) gamevariable(e, name, how, r);
  if (name == "empty") r.value.clear();
  return r;
}

// The walk shared by both: text outside a reference is copied, a reference is collected and
// handed to `value`. With nesting, an inner "[...]" stays part of the name for a second pass.
template <typename Value>
std::string walk(std::string_view text, bool nesting, Value value) {
  std::string out, name;
  bool inside = false, innested = false;
  for (char c : text) {
    if (!inside) {
      if (c == '[') inside = true;
      else out += c;
      continue;
    }
    if (c == '[' && nesting) innested = true;
    if (c != ']' || innested) {
      name += c;
      if (c == ']') innested = false;
      continue;
    }
    out += value(name);
    name.clear();
    inside = false;
  }
  return out;
}

}  // namespace

std::string resolvevar(std::string_view name) {
  const Engine& e = state();
  return walk(name, false, [&](const std::string& ref) {
    Resolved r = resolve(e, lowercase(ref), {false, false});
    if (r.value.empty() && r.marker == Marker::numbervar) return std::string("0");
    return r.value;
  });
}

std::string substitutevars(std::string_view text, bool floatmode) {
  const Engine& e = state();
  bool nestedseen = false;  // once a nested pair was seen, every later name is resolved too
  std::string out = walk(text, true, [&](const std::string& ref) {
    if (ref.find('[') != std::string::npos) nestedseen = true;
    std::string name = lowercase(ref);
    if (nestedseen) name = resolvevar(name);
    Resolved r = resolve(e, name, {floatmode, true});
    bool keepsempty = name == "empty" || r.marker == Marker::text || r.marker == Marker::textvar;
    if (r.value.empty() && !keepsempty) return std::string("0");
    return r.value;
  });
  if (!text.empty() && text.front() == '[' && !out.empty() && out.front() == '-') out.front() = '~';
  return out;
}

bool pushrecentnum(std::string_view name, int32_t index) {
  Engine& e = state();
  for (int32_t i = 20; i > 1; --i) e.recentnums[i] = e.recentnums[i - 1];
  e.recentnums[1] = {std::string(name), index};
  return true;
}

}  // namespace eng
