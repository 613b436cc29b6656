// The condition tests on variables, input, the verb in use and the dialogue rows.
#include <array>

#include "scripting/conditions.h"
#include "scripting/conditiontests.h"
#include "scripting/lookup.h"
#include "state/errors.h"
#include "state/fields.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/substitute.h"

namespace eng {

namespace {

std::string upperascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

constexpr struct {
  std::string_view name;
  int code;
} kKeynames[] = {
    {"ESC", 27},   {"SPACE", 32}, {"UP", 38},   {"DOWN", 40}, {"RIGHT", 39}, {"LEFT", 37},
    {"ENTER", 13}, {"CTRL", 17},  {"STRG", 17}, {"ALT", 18},  {"SHIFT", 16}, {"BACKSPACE", 8},
    {"F1", 112},   {"F2", 113},   {"F3", 114},  {"F4", 115},  {"F5", 116},   {"F6", 117},
    {"F7", 118},   {"F8", 119},   {"F9", 120},  {"F10", 121},
};

// The named variables that if_string and if_num read through their reference instead.
constexpr std::array<std::string_view, 12> kNumberrefs = {"mousex", "mousey", "day",      "year",
                                                          "charx",  "chary",  "charzoom", "hour",
                                                          "second", "minute", "roomx",    "roomy"};
constexpr std::array<std::string_view, 5> kNumberrefprefixes = {
    "charx:", "chary:", "objx:", "objy:", "charzoom:"};

// A variable field as if_string and if_num read it: `name` is the field substituted (so a name
// can be built from variables), `bare` the field without one pair of brackets.
struct Varfield {
  std::string name;
  std::string bare;
};
Varfield varfield(const std::string& arg) {
  std::string v = fieldof(arg, 1);
  std::string_view bare = v;
  if (bare.starts_with('[')) bare.remove_prefix(1);
  if (bare.ends_with(']')) bare.remove_suffix(1);
  return {substitutevars(v, false), std::string(bare)};
}

Rkeyslot* keyslot(const std::string& arg) {
  int code = keycode(upperascii(substitutevars(arg, false)));
  return code < 0 ? nullptr : &state().keytable[code];
}

// The row table entry a dialogue test names; null when no script has the name. A level or a
// row outside 1..9 is no entry of the table: like a number that does not convert, it fails the
// test, so the body does not run under "ifnot" either.
const uint8_t* rowentry(const std::string& arg) {
  const Engine& s = state();
  std::string scene = lowercase(substitutevars(fieldof(arg, 1), false));
  if (scene == "self") scene = s.textmode.name_of_scene;
  int32_t level = strtoint(fieldof(arg, 2));
  int32_t row = strtoint(fieldof(arg, 3));
  if (level < 1 || level > 9) listindexerror("the dialogue levels", level, 1, 9);
  if (row < 1 || row > 9) listindexerror("the dialogue rows", row, 1, 9);
  int32_t k = cutsceneindex(scene);
  return k < 0 ? nullptr : &s.textmode.rows.get(k)[level][row];
}

// The value of number variable `name`: the newest use in the recent list, else the table.
bool numbervalue(const std::string& name, int32_t& value) {
  const Engine& s = state();
  int32_t pos = -1;
  for (const Rrecentnum& r : s.recentnums)
    if (r.name == name) pos = r.pos;
  if (pos < 0)
    for (int32_t i = 1; i < s.gameints.hi() && pos < 0; ++i)
      if (s.gameints.get(i).name == name) pos = i;
  if (pos < 0 || !s.gameints.has(pos)) return false;
  value = s.gameints.get(pos).wert;
  return true;
}

}  // namespace

int keycode(std::string_view name) {
  if (name.size() == 1 &&
      ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z')))
    return name[0];
  for (const auto& k : kKeynames)
    if (k.name == name) return k.code;
  return -1;
}

namespace cond {

bool mousewheel(const std::string& arg) {
  Rmouse& m = state().mouserec;
  std::string way = upperascii(fieldof(arg, 1));
  int32_t* step = way == "DOWN" ? &m.wheelisdown : way == "UP" ? &m.wheelisup : nullptr;
  if (!step || *step <= 0) return false;
  *step = 0;  // one wheel step answers one test
  return true;
}

bool keypressed(const std::string& arg) {
  Rkeyslot* k = keyslot(arg);
  return k && k->held;
}

bool keydown(const std::string& arg) {
  Rkeyslot* k = keyslot(arg);
  if (!k || !k->pressed) return false;
  k->pressed = 0;  // one press answers one test
  k->timer = -1;
  return true;
}

bool string(const std::string& arg) {
  const Engine& s = state();
  Varfield v = varfield(arg);
  std::string value;
  if (v.bare == "currentroom" || v.bare == "month") {
    value = substitutevars("[" + v.bare + "]", false);
  } else {
    int32_t found = s.gameints.hi();  // no such variable: the last entry, empty unless all are used
    for (int32_t i = 1; i <= s.gameints.hi(); ++i)
      if (s.gameints.get(i).name == v.name) {
        found = i;
        break;
      }
    value = s.gameints.get(found).text;
  }
  return lowercase(value) == substituted(fieldof(arg, 2));
}

bool num(const std::string& arg) {
  Engine& s = state();
  Varfield v = varfield(arg);
  int32_t value = 0;
  bool byref = std::find(kNumberrefs.begin(), kNumberrefs.end(), v.bare) != kNumberrefs.end();
  for (std::string_view p : kNumberrefprefixes) byref = byref || v.bare.starts_with(p);
  if (byref) {
    value = strtoint(substitutevars("[" + v.bare + "]", false));
  } else if (!numbervalue(v.name, value)) {
    value = 0;
    if (std::find(s.ifnumwarned.begin(), s.ifnumwarned.end(), v.name) == s.ifnumwarned.end()) {
      s.ifnumwarned.push_back(v.name);
      konsolelog("Warning : Variable " + v.name +
                 " was used with if_num before being set with setnum!");
    }
  }
  return compares(value, fieldof(arg, 2));
}

bool textscene(const std::string& arg) {
  const uint8_t* entry = rowentry(arg);
  std::string want = fieldof(arg, 4);
  if (!entry) return false;
  if (want == "true" || want == "1") return *entry == 1;
  if (want == "false" || want == "0") return *entry == 0;
  return false;
}

bool givelink(const std::string& arg) { return lowercase(state().givelinkitem) == arg; }

bool link(const std::string& arg) {
  const std::string& linked = state().linkitem;
  if (arg == linked) return true;
  if (linked.empty()) return arg == "[empty]";
  return arg == "[any]" || arg == "any";
}

bool boolean(const std::string& arg) {
  Engine& s = state();
  std::string want = substituted(fieldof(arg, 2));
  std::string name = substitutevars(fieldof(arg, 1), false);
  bool checked = false;
  int32_t free = -1;
  int32_t found = -1;
  for (int32_t i = 1; i <= s.gamebools.hi() && found < 0; ++i) {
    const std::string& n = s.gamebools.get(i).name;
    if (n == name)
      found = i;
    else if (free < 0 && n.empty())
      free = i;
  }
  if (found >= 0) {
    checked = s.gamebools.get(found).checked;
  } else if (free >= 0) {
    s.gamebools[free] = {name, false};  // testing a boolean creates it
  }
  if (want == "true" || want == "1") return checked;
  return want == "false" || want == "0" ? !checked : false;
}

bool command(const std::string& arg) { return state().currentverb == fieldof(arg, 1); }

}  // namespace cond

}  // namespace eng
