// Commands that create and change the game's variables, keep some of them in files that
// outlive a save game, draw random numbers and switch the language of the verb texts.
#include "scripting/varcommands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/registry.h"
#include "platform/window.h"
#include "state/errors.h"
#include "state/evalexpr.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/langtext.h"
#include "state/numbers.h"
#include "state/randomdraw.h"
#include "state/savesfolder.h"
#include "state/settings.h"
#include "state/stringlists.h"
#include "state/substitute.h"
#include "state/viewmapping.h"

namespace eng::cmd {

namespace {

int32_t firstnamed(std::string_view name) {
  const auto& ints = state().gameints;
  for (int32_t i = 1; i <= ints.hi(); ++i)
    if (ints.get(i).name == name) return i;
  return -1;
}

// The variable of that name, or a free entry given the name; -1 when all 3000 are in use.
int32_t findorcreate(const std::string& name) {
  int32_t i = firstnamed(name);
  if (i < 0) i = firstnamed("");
  if (i >= 0) state().gameints[i].name = name;
  return i;
}

// The same for number variables, through the list of recently used ones.
int32_t findorcreatenum(const std::string& name) {
  Engine& s = state();
  int32_t pos = -1;
  for (const Rrecentnum& r : s.recentnums)
    if (r.name == name) pos = r.pos;
  if (pos >= 1 && s.gameints.has(pos)) return pos;
  int32_t i = findorcreate(name);
  if (i >= 0) pushrecentnum(name, i);
  return i;
}

// The saved value of a variable; none when the file or the key is missing, which a stored
// "-1" is not.
std::optional<std::string> savedvalue(const char* file, const std::string& name) {
  return findsetting(file, savesfolder(), name, state().codepage);
}

// Entry `pos` of the current language's verb list for a text of the base language, or `keep`.
std::string translated(const std::string& basetext, const std::string& keep) {
  const Engine& s = state();
  const stringlist& base = s.lang.kommandos;
  const stringlist& now =
      s.currentlanguage == 0 ? s.lang.kommandos : s.languages.get(s.currentlanguage).kommandos;
  const int32_t i = listindexof(base, basetext);
  return i >= 0 && std::size_t(i) < now.size() ? now[std::size_t(i)] : keep;
}

// The verb texts and the walk, link and give words in the current language.
void retranslate() {
  Engine& s = state();
  s.walkword = translated(s.walkwordorigin, s.walkword);
  s.linkword = translated(s.linkwordorigin, s.linkword);
  s.giveword = translated(s.givewordorigin, s.giveword);
  for (int32_t k = 1; k <= 20; ++k) {
    auto& row = s.commands[k];
    if (!row[3].empty()) row[2] = translated(row[3], row[2]);
  }
}

// "setnum" on mousex or mousey: the system cursor goes to that game position on one axis,
// through the window layout. A number with a leading operator is relative to where the mouse
// stands now. The game's own mouse position moves with it at once, so that a second relative
// move in the same tick adds to the first.
void movecursor(bool horizontal, std::string_view value) {
  Engine& s = state();
  point game = s.mousepos;
  int32_t& axis = horizontal ? game.X : game.Y;
  s.exprint = axis;
  s.exprfloat = axis;
  axis = strtoint(evalexpr(value));
  plat::Window* window = plat::services().window;
  std::optional<point> at = gametowindow(game);
  if (!window || !at) return;
  window->warpMouse(at->X, at->Y);
  s.mousepos = game;
}

}  // namespace

void setstring(const Cmd& c) {
  int32_t i = findorcreate(namearg(c.field(1)));
  if (i < 0) return;
  std::string text = substitutevars(langtext(c.field(2), "setstring"), false);
  Rgameint& v = state().gameints[i];
  v.text = std::move(text);
  v.isstring = true;
}

void setnum(const Cmd& c) {
  Engine& s = state();
  std::string name = namearg(c.field(1));
  if (name == "mousex" || name == "mousey") return movecursor(name == "mousex", c.field(2));
  int32_t i = findorcreatenum(name);
  if (i < 0) return;
  Rgameint& v = s.gameints[i];
  s.exprint = v.wert;
  s.exprfloat = v.kommawert;
  int32_t value = strtoint(evalexpr(c.field(2)));
  v.wert = value;
  v.kommawert = s.exprresult;
  v.isstring = false;
}

void randomnum(const Cmd& c) {
  Engine& s = state();
  int32_t i = findorcreatenum(namearg(c.field(1)));
  if (i < 0) return;
  int32_t most = numberarg(c.field(2), 0);
  // A maximum below 1 draws from nothing: the value is 1, as with a maximum of 1.
  int32_t value = most > 1 ? 1 + randombelow(most) : 1;
  Rgameint& v = s.gameints[i];
  v.wert = value;
  v.kommawert = value;
  v.isstring = false;
}

void sqrt(const Cmd& c) {
  Engine& s = state();
  std::string name = namearg(c.field(1));
  for (int32_t i = 1; i <= s.gameints.hi(); ++i) {
    const Rgameint& g = s.gameints.get(i);
    if (g.name != name || g.isstring) continue;
    Rgameint& v = s.gameints[i];
    double root = std::sqrt(v.kommawert);
    // A negative value has no root; NaN would reach the texts and waits that read the variable.
    if (std::isnan(root)) {
      syslog("sqrt: variable '" + name + "' holds " + floattostr(v.kommawert) +
             ", which has no square root; 0 used");
      root = 0;
    }
    v.kommawert = root;
    v.wert = round32(v.kommawert);
    return;
  }
}

void setbool(const Cmd& c) {
  Engine& s = state();
  std::string name = namearg(c.field(1));
  std::string want = lowercase(c.field(2));
  bool checked = want == "true" || want == "1";
  int32_t free = -1;
  for (int32_t i = 1; i <= s.gamebools.hi(); ++i) {
    const std::string& n = s.gamebools.get(i).name;
    if (n == name) {
      s.gamebools[i].checked = checked;
      return;
    }
    if (free < 0 && n.empty()) free = i;
  }
  if (free >= 0) s.gamebools[free] = {name, checked};
}

void savestring(const Cmd& c) {
  std::string name = namearg(c.arg);
  int32_t i = firstnamed(name);
  std::string value = i < 0 ? std::string() : state().gameints.get(i).text;
  writesetting(kStringsfile, savesfolder(), name, value, state().codepage);
}

void savenum(const Cmd& c) {
  std::string name = namearg(c.arg);
  int32_t i = firstnamed(name);
  std::string value = inttostr(i < 0 ? 0 : state().gameints.get(i).wert);
  writesetting(kNumsfile, savesfolder(), name, value, state().codepage);
}

void loadstring(const Cmd& c) {
  std::string name = namearg(c.arg);
  int32_t i = findorcreate(name);
  if (i < 0) return;
  std::optional<std::string> value = savedvalue(kStringsfile, name);
  Rgameint& v = state().gameints[i];
  v.text = value ? *value : "none";
  v.isstring = true;
}

void loadnum(const Cmd& c) {
  std::string name = namearg(c.arg);
  int32_t i = findorcreate(name);
  if (i < 0) return;
  std::optional<std::string> value = savedvalue(kNumsfile, name);
  int32_t number = value ? strtoint(*value) : 0;
  Rgameint& v = state().gameints[i];
  v.wert = number;
  v.kommawert = number;
  v.isstring = false;
}

void setlanguage(const Cmd& c) {
  Engine& s = state();
  std::string name = substitutevars(c.lowerarg(), false);
  if (name == "origin") {
    s.currentlanguage = 0;
    retranslate();
    return;
  }
  for (int32_t i = 1; i <= 10; ++i) {
    const std::string& own = s.languages.get(i).name;
    if (own.empty() || lowercase(own) != name) continue;
    s.currentlanguage = i;
    retranslate();
    return;
  }
}

}  // namespace eng::cmd
