// Commands that start a dialogue (text scene), lay it out, show and hide its rows, change its
// level and end it. Listing the rows and the choice run in the tick.
#include "scripting/dialogcommands.h"

#include "scripting/lookup.h"
#include "state/evalexpr.h"
#include "state/fields.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/substitute.h"

namespace eng::cmd {

namespace {

bool inrange(int32_t n) { return n >= 1 && n <= 9; }

// A layout value: relative to its current value; zero or negative (as the text compares) is 0.
int32_t layoutvalue(std::string_view field, int32_t current) {
  Engine& s = state();
  s.exprint = current;
  s.exprfloat = current;
  std::string value = evalexpr(field);
  return value > "0" ? strtoint(value) : 0;
}

// Shows (1) or hides (0) a row of a dialogue script, running or not.
void setrow(const Cmd& c, uint8_t shown) {
  Engine& s = state();
  std::string scene = namearg(c.field(1));
  if (scene == "self") scene = s.textmode.name_of_scene;
  int32_t level = strtoint(c.field(2));
  int32_t row = strtoint(c.field(3));
  if (!inrange(level) || !inrange(row)) {
    syslog(std::string(c.name) + ": level " + inttostr(level) + ", row " + inttostr(row) +
           " lie outside 1..9; nothing changes");
    return;
  }
  int32_t k = cutsceneindex(scene);
  if (k >= 0) s.textmode.rows[k][level][row] = shown;
}

}  // namespace

void textscene(const Cmd& c) {
  Engine& s = state();
  Rtextmode& t = s.textmode;
  std::string scene = substitutevars(lowercase(c.field(1)), false);
  if (cutsceneindex(scene) < 0) return;
  t.name_of_scene = scene;
  t.x = layoutvalue(c.field(2), t.x);
  t.y = layoutvalue(c.field(3), t.y);
  t.width = layoutvalue(c.field(4), t.width);
  int32_t size = strtoint(evalexpr(c.field(5)));
  t.itemsize = size > 0 ? size : s.gamewidth == 320 ? 25 : 50;
  t.currentlevel = 1;
  t.phase = 1;
  t.notalk = false;
  t.intextscene = true;
  s.textscenefadein = true;
  s.textscenefadepos = 0;
}

void textscenestyle(const Cmd& c) {
  std::string style = namearg(c.arg);
  if (style == "useitem") state().textsceneitems = true;
  if (style == "usetext") state().textsceneitems = false;
}

void activate(const Cmd& c) { setrow(c, 1); }

void deactivate(const Cmd& c) { setrow(c, 0); }

// Any whole number is taken: the tick shows level 1 for a level that has no block, and the row
// table is only read for levels 1..9.
void gotolevel(const Cmd& c) { state().textmode.currentlevel = strtoint(c.arg); }

void endscene(const Cmd&) {
  Engine& s = state();
  if (s.textscenefadepos == 0)
    s.textmode.intextscene = false;
  else
    s.textsceneending = true;
}

}  // namespace eng::cmd
