// Commands that control how scripts run: waits, timers, cutscenes, functions, break, skipping,
// and a few switches of the player interface.
#include "scripting/flowcommands.h"

#include <algorithm>

#include "scripting/dispatch.h"
#include "scripting/fetch.h"
#include "scripting/keep.h"
#include "scripting/lookup.h"
#include "scripting/skipping.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/statenames.h"
#include "state/walkwaits.h"

namespace eng::cmd {

namespace {

// The source a timer takes its command from: the one the running command comes from.
std::string timersource(int32_t& index) {
  const Engine& s = state();
  index = 4999;
  if (s.runningfunction) return kSourceFunction + inttostr(s.currentfunction);
  if (s.runningenterexit) return kSourceEnterExit;
  if (s.runningloop1) return kSourceLoop1;
  if (s.runningloop2) return kSourceLoop2;
  if (s.runningmain) return kSourceMain;
  if (!s.cutmode.incutscene || s.cutmode.fakecut) return kSourceAction;
  index = cutsceneindex(s.cutmode.name_of_scene);
  return kSourceCutscene;
}

void startcutmode(Rcutmode& m) {
  m.jumpover = false;
  m.lastmusic.clear();
  m.lastroom.clear();
  m.position = {0, 1};
  m.notalk = false;
  m.incutscene = true;
}

// Runs function slot d from its reader position until it waits or its pass ends.
void runfunctionnow(int32_t d) {
  Engine& s = state();
  Rfunction& f = s.scriptfunctions[d];
  if (f.scriptpart.empty()) return;
  const std::string source = kSourceFunction + inttostr(d);
  Keep<std::string> line(s.currentline);
  Keep<int32_t> current(s.currentfunction);
  s.alreadyfetched = false;
  s.currentline = getnextcommand(source);
  while (s.currentline != kSourceEnd && f.warten == 0) {
    runfrom(source, s.currentline);
    s.alreadyfetched = false;
    if (s.currentline != kSourceEnd && f.warten == 0) s.currentline = getnextcommand(source);
  }
  if (s.currentline != kSourceEnd) return;
  if (f.loopcount > 0) --f.loopcount;
  if (f.loopcount == 0) f.scriptname.clear();
}

}  // namespace

// Our video is drawn into the game's own window, not into a window of its own: hiding the video
// and showing it again within one command leaves the picture as it was. A playing video goes on
// playing and stays shown; without one nothing changes.
void test(const Cmd&) {}

void wait(const Cmd& c) {
  Engine& s = state();
  bool holdable = s.cutmode.incutscene || s.textmode.intextscene || s.runningloop1 ||
                  s.runningloop2 || s.runningmain || s.runningfunction;
  if (!holdable) return;
  // A negative time would hold the source for ever: the tick only counts down from above 0.
  waitcounter() = std::max(0, secondsticks(c.arg));
}

void stopskip(const Cmd&) {
  if (endskip(Skipspeed::ifchanged)) docommand("wait(0.5)");
}

void settransparency(const Cmd& c) {
  Engine& s = state();
  int64_t percent = numberarg(c.lowerarg());
  auto alpha = static_cast<int64_t>(roundratio(percent * 255, 100));
  s.transparencyalpha = static_cast<uint8_t>((255 - alpha) & 0xFF);
  s.transparency = int64_t(s.transparencyalpha) << 24;
}

void textspeed(const Cmd& c) {
  std::string speed = c.lowerarg();
  state().textspeedlevel = speed == "fast" ? 2 : speed == "slow" ? 4 : 3;
}

void textenabled(const Cmd& c) { state().showtext = c.lowerarg() == "true"; }

void enablemenu(const Cmd& c) { state().menuenabled = c.lowerarg() != "false"; }

void enablemouse(const Cmd& c) {
  Engine& s = state();
  bool on = c.lowerarg() == "true";
  s.inputblocked = !on;
  s.mousevisible = on;
}

void showmouse(const Cmd& c) { state().mousevisible = c.lowerarg() == "true"; }

void timer(const Cmd& c) {
  Engine& s = state();
  int32_t slot = 1;
  while (slot <= 100 && !s.timercommands[slot].empty()) ++slot;
  if (slot > 100) return;
  // A timer of 0 ticks would never run and keep its slot for ever.
  s.timercounts[slot] = std::max(1, secondsticks(c.arg));
  int32_t index = 4999;
  std::string source = timersource(index);
  s.alreadyfetched = false;
  s.timercommands[slot] = getnextcommand(source, index);
}

void minicut(const Cmd& c) {
  Engine& s = state();
  s.cuthidemouse = lowercase(c.field(1)) != "donthide";
  startcutmode(s.cutmode);
  s.cutmode.fakecut = true;
  s.actionwait = 1;
}

void cutscene(const Cmd& c) {
  Engine& s = state();
  if (s.textmode.intextscene) return;
  std::string name = namearg(c.field(1));
  int32_t k = cutsceneindex(name);
  if (k < 0 && s.cutmode.fakecut) {
    // Turning the running minicut into a cutscene of no script would stall it.
    syslog("cutscene: no script is called '" + name + "'; the minicut goes on");
    return;
  }
  docommand("stopskip()");
  s.cutmode.fakecut = false;
  s.cuthidemouse = true;
  if (k < 0) return;
  if (lowercase(c.field(2)) == "donthide") s.cuthidemouse = false;
  s.cutmode.name_of_scene = name;
  startcutmode(s.cutmode);
  s.actionwait = 1;
  s.pendingaction.clear();
}

void function(const Cmd& c) {
  Engine& s = state();
  std::string name = namearg(c.field(1));
  int32_t d = 1;
  while (d <= 100 && s.scriptfunctions.get(d).scriptname != name &&
         !s.scriptfunctions.get(d).scriptname.empty())
    ++d;
  if (d > 100) return;
  Rfunction& f = s.scriptfunctions[d];
  f.scriptname = name;
  // A wait of the function that held the slot ends, one for a walk with its walker's flag: left
  // on the walker, it would end this function's first walk wait as soon as that walker stands.
  // (A slot freed otherwise, by stopfunction or its last pass, gets its next function here too.)
  f.warten = 0;
  forgetfunctionwalkwaits(d);
  s.cursorlines[5 + d] = 0;
  s.cursorcolumns[5 + d] = 1;
  std::string count = lowercase(c.field(2));
  if (count.empty())
    f.loopcount = 1;
  else if (count == "*" || count.starts_with("inf") || count == "loop2")
    f.loopcount = -1;
  else
    f.loopcount = numberarg(count);
  f.loop2style = count == "loop2";
  f.scriptpart.clear();
  int32_t k = cutsceneindex(name);
  if (k < 0) {
    f.scriptname.clear();
    return;
  }
  f.scriptpart = s.cutscenes.get(k).skript;
  runfunctionnow(d);
}

void stopfunction(const Cmd& c) {
  Engine& s = state();
  std::string name = namearg(c.field(1));
  for (int32_t d = 1; d <= 100; ++d) {
    Rfunction& f = s.scriptfunctions[d];
    if (f.scriptname != name) continue;
    f.scriptname.clear();
    s.cursorlines[5 + d] = 0;
    f.scriptpart.clear();
    f.warten = 0;
    return;
  }
}

void breakscript(const Cmd&) {
  Engine& s = state();
  auto rewind = [&](int32_t slot) {
    s.cursorlines[slot] = 0;
    s.cursorcolumns[slot] = 1;
    s.currentline = kSourceEnd;
  };
  if (s.runningfunction) {
    rewind(5 + s.currentfunction);
  } else if (s.runningloop1) {
    rewind(2);
  } else if (s.runningloop2) {
    rewind(3);
  } else if (s.runningenterexit) {
    s.enterexitqueue.clear();
    s.selfchar = -1;  // the cell script's c2 marker went with the queue
  } else if (s.runningmain) {
    s.maincursor = {0, 1};
    s.currentline = kSourceEnd;
  } else if (s.runningcutscene) {
    s.cutmode.incutscene = false;
  } else {
    s.actionqueue.clear();
  }
}

}  // namespace eng::cmd
