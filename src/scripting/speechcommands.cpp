// The subsystem most of these commands drive is not part of the engine yet: each names itself
// in one console line and changes nothing. The text entry is built.
#include "scripting/speechcommands.h"

#include <string>

#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/substitute.h"
#include "state/utf8.h"

namespace eng::cmd {

namespace {

// The variable the entry writes into, by its name as written: the one of that name, emptied
// with its old text kept to go back to, or else a new text variable. -1 when every slot is
// taken.
int32_t entryvariable(const std::string& name) {
  Engine& s = state();
  Entertextstuff& e = s.entertext;
  int32_t free = -1;
  for (int32_t i = 1; i <= 3000; ++i) {
    Rgameint& g = s.gameints[i];
    if (g.name.empty()) {
      if (free == -1) free = i;
      continue;
    }
    if (g.name != name) continue;
    g.isstring = true;
    e.backup = g.text;
    g.text.clear();
    return i;
  }
  if (free == -1) return -1;
  Rgameint& g = s.gameints[free];
  g.name = name;
  g.isstring = true;
  g.text.clear();
  e.backup.clear();
  return free;
}

// A number field: kept as it was for "-1", `fallback` when empty.
void numberfield(const Cmd& c, int n, int32_t& target, int32_t fallback) {
  const std::string f = c.field(n);
  if (f.empty()) {
    target = fallback;
    return;
  }
  const int32_t v = numberarg(f);
  if (f != "-1") target = v;
}

}  // namespace

void speech(const Cmd& c) { notbuilt(c); }
void offspeech(const Cmd& c) { notbuilt(c); }
void textout(const Cmd& c) { notbuilt(c); }
void textalign(const Cmd& c) { notbuilt(c); }
void bindtext(const Cmd& c) { notbuilt(c); }
void texthide(const Cmd& c) { notbuilt(c); }
void hidealltext(const Cmd& c) { notbuilt(c); }
void showalltext(const Cmd& c) { notbuilt(c); }
void movetext(const Cmd& c) { notbuilt(c); }
void showinfo(const Cmd& c) { notbuilt(c); }
void infotextcolor(const Cmd& c) { notbuilt(c); }
void offtextcolor(const Cmd& c) { notbuilt(c); }
// The template is the first argument, its [variable] the text typed; without brackets the
// whole argument is the variable's name and is shown in brackets.
void entertext(const Cmd& c) {
  Engine& s = state();
  Entertextstuff& e = s.entertext;
  std::string t = c.field(1);
  if (t.find('[') == std::string::npos) t = "[" + t + "]";
  const std::size_t open = t.find('[');
  const std::size_t close = t.find(']', open);
  const std::string name =
      t.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  const int32_t slot = entryvariable(name);
  if (slot == -1) {
    syslog("entertext: no free variable for '" + name + "'; nothing to type into");
    return;
  }
  e.displaytext = t;
  e.startpos = static_cast<int32_t>(utf8length(std::string_view(t).substr(0, open)));
  e.giveover = slot;
  numberfield(c, 2, e.pos.X, s.gamewidth / 2 - 100);
  numberfield(c, 3, e.pos.Y, s.gameheight / 2 - 100);
  numberfield(c, 4, e.font, s.defaultfont);
  numberfield(c, 5, e.maxchar, 20);
  if (!c.field(6).empty())
    e.color = static_cast<colour>(int64_t{numberarg(c.field(6))} +
                                  int64_t{numberarg(c.field(7))} * 256 +
                                  int64_t{numberarg(c.field(8))} * 65536);
  else
    e.color = s.offtextcolor;
  e.showntext = substitutevars(e.displaytext, false);
  e.active = true;
  e.cursorpos = 0;
}

}  // namespace eng::cmd
