// Commands that control the running game as a whole: quitting, loading, saving and restarting.
#include "scripting/gamecommands.h"

#include <utility>

#include "gamefiles/newgame.h"
#include "gamefiles/savefile.h"
#include "gamefiles/savegame.h"
#include "scripting/dispatch.h"
#include "state/closing.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/textfile.h"
#include "world/sounds.h"

namespace eng {

namespace {

// Each field a restart changes at once in the scripts that run beside its copy kept until the
// start scene reads its first line: the one list, walked both ways.
template <typename Each>
void restartscripts(Engine& s, Rwaitingrestart& w, Each each) {
  each(s.cutmode, w.cutmode);
  each(s.cuthidemouse, w.cuthidemouse);
  each(s.cursorcolumns[1], w.actioncolumn);
  each(s.cursorcolumns[2], w.loop1column);
  each(s.actionqueue, w.actionqueue);
  each(s.actionwait, w.actionwait);
}

// Kept before the restart loads its restart point and begins the start scene; true when kept
// now. A second restart before the start scene has read its first line keeps what the first
// found.
bool keepscriptsforrestart() {
  Engine& s = state();
  Rwaitingrestart& w = s.runtime.restartwait;
  if (w.waiting) return false;
  w.waiting = true;
  restartscripts(s, w, [](const auto& live, auto& kept) { kept = live; });
  return true;
}

// The scripts as the restart found them go live, and the restart's beside them: a load that
// takes the restart's place sets what it sets over the old scripts, and one that is refused
// swaps them back.
void swaprestartscripts() {
  Engine& s = state();
  restartscripts(s, s.runtime.restartwait, [](auto& live, auto& kept) { std::swap(live, kept); });
}

// A restart that is not carried out (another load takes its place, or its restart point cannot
// be read once the room has faded out) leaves the scripts as they were before it: the start
// scene it began does not run over the game that is loaded, or over the old one. Nothing of it
// is left for a later restart to find. Its music and loops stay stopped: they stopped when the
// restart was asked, and the game that is loaded plays what its own scripts play.
void forgetrestart() { state().runtime.restartwait = Rwaitingrestart{}; }

void withdrawrestart() {
  swaprestartscripts();
  forgetrestart();
}

}  // namespace

void savegame(int slot) {
  if (writesavegame(slot) && state().subroomshown) docommand("return()");
}

bool loadgame(int slot) {
  Rwaitingrestart& restart = state().runtime.restartwait;
  // Another slot asked before the restart's start scene has read its first line takes the whole
  // restart's place, whether the restart point is read already or still waits for the fade-out.
  // The scripts go back before the load, which then sets what a load sets over them.
  const bool replaces = restart.waiting && slot != kRestartSlot && slot != -1;
  if (replaces) swaprestartscripts();
  const Loadoutcome outcome = loadsavedgame(slot);
  const bool goesahead = outcome.loaded || outcome.armed;
  if (replaces) {
    // A refused load (a damaged slot) changes nothing: the restart goes ahead.
    if (goesahead)
      forgetrestart();
    else
      swaprestartscripts();
  } else if (restart.waiting && slot == kRestartSlot && goesahead) {
    // Read at once, or armed (again, by a second restart) while a room is shown.
    restart.pointread = outcome.loaded;
  } else if (restart.waiting && slot == -1) {
    // The restart's load, read once the room has faded out: carried out, or failed and not.
    if (outcome.loaded)
      restart.pointread = true;
    else
      withdrawrestart();
  }
  for (const std::string& command : outcome.commands) docommand(command);
  return goesahead;
}

void startscenebegins() {
  const Rwaitingrestart& restart = state().runtime.restartwait;
  if (restart.waiting && restart.pointread) forgetrestart();
}

bool restartpointwaits() {
  const Rwaitingrestart& restart = state().runtime.restartwait;
  return restart.waiting && !restart.pointread;
}

}  // namespace eng

namespace eng::cmd {

namespace {

// The slot a script names; a slot below 0 names no file and is refused with a console line.
bool slotarg(const Cmd& c, int32_t& slot) {
  slot = numberarg(c.lowerarg());
  if (slot >= 0) return true;
  syslog(std::string(c.name) + ": slot " + inttostr(slot) + " does not exist; nothing happens");
  return false;
}

// A slot whose file is not there: the load changes nothing, and the line says so, so that a
// load typed at the console is not taken for one still on its way. A broken file, or a saves
// folder that cannot be known, gets its own line from the load.
bool nosavefile(int32_t slot) {
  if (slot == kRestartSlot) return false;
  try {
    return !isfile(savefilepath(slot));
  } catch (const EngineError&) {
    return false;
  }
}

}  // namespace

// The decision is taken at once, so no later command of this tick runs; the shell releases
// what the close releases once the tick is over.
void quit(const Cmd&) { askclose(); }

void loadgame(const Cmd& c) {
  int32_t slot = 0;
  if (!slotarg(c, slot)) return;
  if (nosavefile(slot))
    return syslog("loadgame: slot " + inttostr(slot) + " holds no save game; nothing happens");
  eng::loadgame(slot);
}

void savegame(const Cmd& c) {
  int32_t slot = 0;
  if (slotarg(c, slot)) eng::savegame(slot);
}

// Only what a restart does beyond a load of the restart point belongs here: the music and loops
// stopped, the start scene from its first line. What no save holds is set by the load itself
// (setunsaveddefaults, gamefiles/newgame.cpp), and the author's settings come back with the
// restart point's load (loadsavedgame).
void restart(const Cmd& c) {
  Engine& s = state();
  // Without its restart point the game is not set back (starting the start scene over the
  // running game would only mix the two), and its music and loops play on.
  if (!savereadable(kRestartSlot)) return;
  docommand("stopmusic()");
  // The loops' names go with them: a name left behind would keep the new game from looping it.
  stoploops();
  // Until the start scene reads its first line, another load may still take the restart's place.
  const bool kept = keepscriptsforrestart();
  if (!eng::loadgame(kRestartSlot)) {
    if (kept) forgetrestart();
    return;
  }
  // The start scene takes over at once, so that nothing more of a cutscene that restarts runs,
  // over the old game or the new one: the wait ends the pass of the cutscene that asked. The
  // cutscene step holds the start scene until the restart point is read, however long the room
  // takes to fade out, and the load leaves it where it stands: it reads its first line in the
  // new game.
  beginstartscene(s);
  s.cursorcolumns[1] = 1;
  s.cursorcolumns[2] = 1;
  s.actionqueue.clear();
  s.actionwait = 3;
}

}  // namespace eng::cmd
