/*
 * Replaces bracketed references in script text with current values. walk copies text outside
 * brackets and hands each collected name to a callback. resolve tries the builtins table first and
 * the game variables when that gives nothing, recording a Marker that decides whether an empty
 * value becomes "0". substitutevars allows one nested pair and, once it has seen one, passes every
 * later name through resolvevar first; resolvevar does no nesting and skips the object forms.
 * pushrecentnum keeps a 20-entry history of number variables.
 */
#include "state/substitute.h"

#include <algorithm>
#include <optional>

#include "state/dateparts.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/numbers.h"
#include "state/utf8.h"

namespace eng {

namespace {

// What a name turned out to be, which decides whether an empty value becomes "0".
enum class Marker { none, text, textvar, numbervar };

// floatmode picks kommawert over wert for number variables; knowsobjects lets the obj:, objx: and
// objy: forms be tried.
struct Lookup {
  bool floatmode;
  bool knowsobjects;  // resolvevar has no "obj" forms
};

// An empty value with Marker::none means nothing answered the name.
struct Resolved {
  std::string value;
  Marker marker = Marker::none;
};

// The instance 1..300 with that name, 0 when there is none.
int32_t instanceindex(const Engine& e, std::string_view name) {
  return static_cast<int32_t>(firstnamed(e.roomchars, name, &Rroomchar::instance));
}

// The position minus the walkpixel offset, rounded; e.g. position.x 120.6 with walkpixel.x 20
// gives "101". An unknown instance gives the empty text.
std::string footpoint(const Engine& e, std::string_view instance, bool y) {
  int32_t i = instanceindex(e, instance);
  if (i == 0) return {};
  const Rroomchar& c = e.roomchars.get(i);
  long double pos = y ? c.position.y : c.position.x;
  long double walk = y ? c.walkpixel.y : c.walkpixel.x;
  return inttostr(roundl(pos - walk));
}

std::string playerfootpoint(const Engine& e, bool y) {
  // With no player character the answer is "0" rather than empty.
  return e.playername == kNobody ? "0" : footpoint(e, e.playername, y);
}

std::string zoomof(const Engine& e, std::string_view instance) {
  int32_t i = instanceindex(e, instance);
  return i == 0 ? std::string() : floattostr(e.roomchars.get(i).zoom);
}

// The rooms are searched in order and a later room with the instance replaces the value.
enum class Objpart { zustand, x, y };
// Within one room only the first matching object counts. Rooms and objects are bounded by both
// their counts and the table sizes, so a count larger than its table never indexes past it.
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

// Pads 0..9 to two digits, e.g. 7 gives "07"; negatives and 10 upwards stay as they are.
std::string twodigits(int32_t v) { return v < 10 && v >= 0 ? "0" + inttostr(v) : inttostr(v); }

const Rroom* shownroom(const Engine& e) {
  // Room 0 or an index outside the table means no room is shown; the room handlers then give
  // nothing.
  if (e.currentroom <= 0 || !e.rooms.has(e.currentroom)) return nullptr;
  return &e.rooms.get(e.currentroom);
}

// Upper-cases only the first UTF-8 character and keeps the rest byte for byte; e.g. "hall" gives
// "Hall".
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
  // The scroll offset counted in walk cells, e.g. X 240 with walkcell 20 gives "12".
  return inttostr((y ? room->position.Y : room->position.X) / e.walkcell);
}

// The built-in names. A handler gives the value, or nothing when the name does not apply now
// (no room shown), in which case the game variables are searched as for any other name.
using Value = std::optional<std::string>;
using Handler = Value (*)(const Engine&, std::string_view instance);

Value mousex(const Engine& e, std::string_view) { return inttostr(e.mousepos.X); }
Value mousey(const Engine& e, std::string_view) { return inttostr(e.mousepos.Y); }
Value charx(const Engine& e, std::string_view) { return playerfootpoint(e, false); }
Value chary(const Engine& e, std::string_view) { return playerfootpoint(e, true); }
Value charxof(const Engine& e, std::string_view i) { return footpoint(e, i, false); }
Value charyof(const Engine& e, std::string_view i) { return footpoint(e, i, true); }
Value objof(const Engine& e, std::string_view i) { return roomobject(e, i, Objpart::zustand); }
Value objxof(const Engine& e, std::string_view i) { return roomobject(e, i, Objpart::x); }
Value objyof(const Engine& e, std::string_view i) { return roomobject(e, i, Objpart::y); }
Value charzoom(const Engine& e, std::string_view) {
  return e.playername == kNobody ? "0" : zoomof(e, e.playername);
}
Value charzoomof(const Engine& e, std::string_view i) { return zoomof(e, i); }
Value hour(const Engine&, std::string_view) { return inttostr(timepart(1)); }
Value minute(const Engine&, std::string_view) { return twodigits(timepart(2)); }
Value second(const Engine&, std::string_view) { return twodigits(timepart(3)); }
Value year(const Engine&, std::string_view) { return inttostr(datepart(1)); }
Value month(const Engine&, std::string_view) { return inttostr(datepart(2)); }
Value day(const Engine&, std::string_view) { return inttostr(datepart(3)); }
Value leftbracket(const Engine&, std::string_view) { return "("; }
Value rightbracket(const Engine&, std::string_view) { return ")"; }
Value actiontext(const Engine& e, std::string_view) { return e.actiontextvar; }
// Nothing when no room is shown, so a game variable named currentroom can answer instead.
Value currentroom(const Engine& e, std::string_view) {
  const Rroom* room = shownroom(e);
  return room ? Value(capitalised(room->name)) : std::nullopt;
}
Value roomx(const Engine& e, std::string_view) { return roomscroll(e, false); }
Value roomy(const Engine& e, std::string_view) { return roomscroll(e, true); }

enum class Form { exact, instance, object };  // object: an instance form resolvevar lacks
// An exact entry must match the whole name; the other forms match by prefix and pass the rest as
// the instance, e.g. "charx:bob" calls charxof with "bob".
struct Builtin {
  std::string_view name;
  Form form;
  Marker marker;  // what a value from here counts as
  Handler handler;
};

// builtin tries every entry without stopping, so if two entries ever matched one name, the later
// entry's value would win.
constexpr Builtin builtins[] = {
    {"mousex", Form::exact, Marker::none, mousex},
    {"mousey", Form::exact, Marker::none, mousey},
    {"charx", Form::exact, Marker::none, charx},
    {"chary", Form::exact, Marker::none, chary},
    {"charx:", Form::instance, Marker::none, charxof},
    {"chary:", Form::instance, Marker::none, charyof},
    {"obj:", Form::object, Marker::none, objof},
    {"objx:", Form::object, Marker::none, objxof},
    {"objy:", Form::object, Marker::none, objyof},
    {"charzoom", Form::exact, Marker::none, charzoom},
    {"charzoom:", Form::instance, Marker::none, charzoomof},
    {"hour", Form::exact, Marker::none, hour},
    {"minute", Form::exact, Marker::none, minute},
    {"second", Form::exact, Marker::none, second},
    {"year", Form::exact, Marker::none, year},
    {"month", Form::exact, Marker::none, month},
    {"day", Form::exact, Marker::none, day},
    {"leftbracket", Form::exact, Marker::none, leftbracket},
    {"rightbracket", Form::exact, Marker::none, rightbracket},
    {"actiontext", Form::exact, Marker::text, actiontext},
    {"currentroom", Form::exact, Marker::text, currentroom},
    {"roomx", Form::exact, Marker::none, roomx},
    {"roomy", Form::exact, Marker::none, roomy},
};

// A handler giving nothing leaves r untouched. Only entries with a marker change it, which is how
// actiontext and currentroom mark their value as text and keep an empty one from becoming "0".
void builtin(const Engine& e, std::string_view name, const Lookup& how, Resolved& r) {
  for (const Builtin& b : builtins) {
    if (b.form == Form::object && !how.knowsobjects) continue;
    bool exact = b.form == Form::exact;
    if (exact ? name != b.name : !name.starts_with(b.name)) continue;
    Value v = b.handler(e, exact ? std::string_view() : name.substr(b.name.size()));
    if (!v) continue;
    r.value = std::move(*v);
    if (b.marker != Marker::none) r.marker = b.marker;
  }
}

// The first variable whose name equals the one passed wins. Both callers lower-case that name
// first. A text variable is marked textvar, so its empty value stays empty.
void gamevariable(const Engine& e, std::string_view name, const Lookup& how, Resolved& r) {
  for (int32_t i = 1; i <= e.gameints.hi(); ++i) {
    const Rgameint& v = e.gameints.get(i);
    if (v.name != name) continue;
    r.marker = v.isstring ? Marker::textvar : Marker::numbervar;
    if (v.isstring)
      r.value = v.text;
    else
      r.value = how.floatmode ? floattostr(v.kommawert) : inttostr(v.wert);
    return;
  }
}

Resolved resolve(const Engine& e, std::string_view name, const Lookup& how) {
  Resolved r;
  if (name.empty()) return r;
  builtin(e, name, how, r);
  // A builtin that answered with the empty text, such as an empty actiontext, still lets a game
  // variable of that name answer, and that variable's marker then replaces text.
  if (r.value.empty()) gamevariable(e, name, how, r);
  // "empty" resolves to nothing even when a builtin or variable gave it a value; the marker is
  // kept.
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
      // A '[' outside a reference starts collecting a name; a ']' outside one is copied as plain
      // text.
      if (c == '[')
        inside = true;
      else
        out += c;
      continue;
    }
    // For "[a[b]c]", the name grows to "a[b]c". The inner ']' is kept because innested is set, and
    // only the outer ']' hands the name to value.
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
  // A name still open when the text ends never reaches value, so it is dropped.
  return out;
}

}  // namespace

std::string resolvevar(std::string_view name) {
  const Engine& e = state();
  // Without nesting, an inner '[' stays part of the name and the first ']' ends the reference:
  // "[a[b]c]" looks up "a[b" and copies "c]".
  return walk(name, false, [&](const std::string& ref) {
    Resolved r = resolve(e, lowercase(ref), {false, false});
    // Only an empty number variable becomes "0"; an unknown name stays empty here.
    if (r.value.empty() && r.marker == Marker::numbervar) return std::string("0");
    return r.value;
  });
}

std::string substitutevars(std::string_view text, bool floatmode) {
  const Engine& e = state();
  bool nestedseen = false;  // once a nested pair was seen, every later name is resolved too
  std::string out = walk(text, true, [&](const std::string& ref) {
    // nestedseen stays set for the rest of the text, so in "[a[b]c] [d]" the name d also passes
    // through resolvevar, which returns a name without brackets unchanged.
    if (ref.find('[') != std::string::npos) nestedseen = true;
    std::string name = lowercase(ref);
    // resolvevar replaces the inner reference, e.g. "a[b]c" with b holding 2 becomes "a2c", which
    // is then looked up.
    if (nestedseen) name = resolvevar(name);
    Resolved r = resolve(e, name, {floatmode, true});
    // Only "empty", builtins marked text and text variables may yield an empty value; anything
    // else empty, an unknown name included, becomes "0".
    bool keepsempty = name == "empty" || r.marker == Marker::text || r.marker == Marker::textvar;
    if (r.value.empty() && !keepsempty) return std::string("0");
    return r.value;
  });
  // Only when the text itself starts with '[' and the output starts with '-'; e.g. "[x]" with x =
  // -3 gives "~3", while a literal leading '-' is untouched.
  if (!text.empty() && text.front() == '[' && !out.empty() && out.front() == '-') out.front() = '~';
  return out;
}

bool pushrecentnum(std::string_view name, int32_t index) {
  Engine& e = state();
  // Shifts entries 1..19 up one, overwriting 20, so slot 1 holds the newest; the result is always
  // true.
  for (int32_t i = 20; i > 1; --i) e.recentnums[i] = e.recentnums[i - 1];
  e.recentnums[1] = {std::string(name), index};
  return true;
}

}  // namespace eng
