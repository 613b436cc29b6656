#include "scripting/scheduling.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "scripting/blocks.h"
#include "scripting/dispatch.h"
#include "scripting/fetch.h"
#include "scripting/gamecommands.h"
#include "scripting/hoververb.h"
#include "scripting/keep.h"
#include "scripting/lookup.h"
#include "scripting/skipping.h"
#include "state/fields.h"
#include "state/konsole.h"
#include "state/langtext.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/statenames.h"
#include "state/substitute.h"
#include "world/ticktime.h"

namespace eng {

namespace {

// ---- Shared guards ---------------------------------------------------------------------------

// A cutscene, a dialogue, a double-click action or the menu room: what pauses loop 2 and the
// loop2-style functions.
bool scenebusy() {
  const Engine& s = state();
  return s.cutmode.incutscene || s.textmode.intextscene || s.doubleclickrun || s.menuroomopen;
}

bool textentry() { return state().entertext.active; }

bool anyonespeaks() {
  const Engine& s = state();
  if (s.offspeechtime > 0) return true;
  for (long long i : s.roomchars.inuse(1, kRoomcharPassCap))
    if (s.roomchars.get(i).speaktime > 0) return true;
  return false;
}

void countdown(int32_t& n) {
  if (n > 0) --n;
}

void fetch(const std::string& source, int32_t index = 4999) {
  Engine& s = state();
  s.alreadyfetched = false;
  s.currentline = getnextcommand(source, index);
}

bool atend() { return state().currentline == kSourceEnd; }

void rewind(int32_t readerslot) {
  Engine& s = state();
  s.cursorlines[readerslot] = 0;
  s.cursorcolumns[readerslot] = 1;
}

// Counts the commands of one source within one tick and stops it, with one console line, when
// it never stops by itself.
class Budget {
 public:
  explicit Budget(const char* source) : source_(source) {}
  bool spend() {
    if (++used_ <= kMaxCommandsPerSource) return true;
    if (used_ == kMaxCommandsPerSource + 1)
      syslog(std::string("Script source '") + source_ + "' ran " + inttostr(kMaxCommandsPerSource) +
             " commands in one tick without a wait; it goes on "
             "at the next tick.");
    return false;
  }

 private:
  const char* source_;
  int32_t used_ = 0;
};

// Runs a source's commands from its next one while `runs` holds, fetching the one after each
// command while `more` holds: how the cutscene, the queues and the functions are stepped.
void drain(const std::string& source, int32_t index, const std::function<bool()>& runs,
           const std::function<bool()>& more, const std::function<void()>& before = {}) {
  Engine& s = state();
  Budget budget(source.c_str());
  fetch(source, index);
  while (!atend() && runs() && ingame() && budget.spend()) {
    if (before) before();
    runfrom(source, s.currentline);
    s.alreadyfetched = false;
    // A command that ends its source (break) leaves "end": the pass is over.
    if (!atend() && more()) s.currentline = getnextcommand(source, index);
  }
}

// ---- Dialogue rows ---------------------------------------------------------------------------

// The shown level of scene k as a block in `levelblock`. A level that has no block, or a number
// outside 1..9 that the row table cannot hold, falls back to level 1; a scene without a level 1
// has no rows at all and false is returned.
bool findlevel(int32_t k) {
  Engine& s = state();
  Rtextmode& t = s.textmode;
  for (;;) {
    s.levelblock.clear();
    if (t.currentlevel >= 1 && t.currentlevel <= 9)
      geteventblock(s.cutscenes.get(k).skript, inttostr(t.currentlevel), true, "level");
    else
      syslog("Dialogue '" + t.name_of_scene + "': level " + inttostr(t.currentlevel) +
             " is outside 1..9; level 1 is shown.");
    if (!s.levelblock.empty()) return true;
    if (t.currentlevel == 1) return false;
    t.currentlevel = 1;
  }
}

// Row n of the level in `zwischen`: its visibility settled on first sight, its text added to the
// shown rows when visible. A header whose number is no row 1..9 is skipped with a console line.
void listrow(int32_t k, int32_t n, int32_t& count) {
  Engine& s = state();
  Rtextmode& t = s.textmode;
  s.rowargs.clear();
  geteventblock(t.zwischen, inttostr(n), true, "row");
  if (s.rowargs.empty()) return;
  const std::string number = fieldof(s.rowargs, 1);
  int32_t r = 0;
  if (!trystrtoint(number, r) || r < 1 || r > 9) {
    syslog("Dialogue '" + t.name_of_scene + "' level " + inttostr(t.currentlevel) +
           ": row header '" + s.rowargs + "' has no row number 1..9; the row is skipped.");
    return;
  }
  uint8_t shown = t.rows.get(k)[t.currentlevel][r];
  if (shown == 255) {
    const std::string visible = fieldof(s.rowargs, 3);
    shown = (lowercase(visible) == "true" || visible == "1") ? 1 : 0;
    t.rows[k][t.currentlevel][r] = shown;
  }
  if (shown != 1) return;
  std::string text = substitutevars(number + rowtext(fieldof(s.rowargs, 2)), false);
  s.rowtexts[++count] = s.textsceneitems ? lowercase(text) : text;
}

void endtextscene(const std::string& why) {
  Engine& s = state();
  if (!why.empty()) syslog("Dialogue '" + s.textmode.name_of_scene + "' " + why);
  s.textmode.intextscene = false;
}

void buildrows() {
  Engine& s = state();
  Rtextmode& t = s.textmode;
  t.mouseover = -1;
  for (auto& row : s.rowtexts) row.clear();
  int32_t k = cutsceneindex(t.name_of_scene);
  if (k < 0) return endtextscene("names no script; the dialogue ends.");
  if (!findlevel(k)) return endtextscene("has no level 1 block; the dialogue ends.");
  t.zwischen = {s.levelblock};
  int32_t count = 0;
  for (int32_t n = 1; n <= 9; ++n) listrow(k, n, count);
  t.rowcount = count;
  if (count > 0) {
    t.phase = 2;
  } else if (t.currentlevel == 1) {
    endtextscene("");
  } else {
    t.currentlevel = 1;
  }
}

// ---- Cutscenes and minicuts ------------------------------------------------------------------

bool cutsceneruns() {
  const Engine& s = state();
  return s.cutmode.incutscene && s.actionwait == 0 && !textentry() && ingame();
}

void cutscenetalkcheck() {
  Engine& s = state();
  Rcutmode& m = s.cutmode;
  if (!m.incutscene || m.notalk || m.fakecut || textentry()) return;
  m.notalk = !anyonespeaks();
}

void runcutscene() {
  Engine& s = state();
  Rcutmode& m = s.cutmode;
  if (!m.incutscene || s.actionwait != 0 || !m.notalk || m.fakecut || textentry()) return;
  // A restart's start scene reads its first line only in the new game, however long the room
  // takes to fade out for the restart point; taking it up carries the restart out.
  if (restartpointwaits()) return;
  startscenebegins();
  int32_t k = cutsceneindex(m.name_of_scene);
  if (k < 0) {
    syslog("Cutscene '" + m.name_of_scene + "' names no script; it ends.");
    m.incutscene = false;
  } else {
    drain(kSourceCutscene, k, cutsceneruns, cutsceneruns);
  }
  if (m.incutscene || !ingame()) return;
  endskip(Skipspeed::ifchanged);
  s.lasthovername = std::string(22, 'a');
  // The thing under the mouse gets its mouse event anew before the sources after the cutscene
  // run: the tick does it between cutscenesources and queuedsources.
  s.rehoverdue = true;
}

void endminicut() {
  Engine& s = state();
  s.cutmode.fakecut = false;
  s.cutmode.incutscene = false;
  endskip(Skipspeed::always);
}

// ---- The sources in their order --------------------------------------------------------------

void runmain() {
  Engine& s = state();
  auto guard = [&s] {
    return s.mainscriptindex != -1 && s.fadestate != kFadeEmpty && s.mainwait == 0 &&
           !s.cutmode.incutscene && !s.textmode.intextscene && !s.menuroomopen && !textentry() &&
           ingame();
  };
  Budget budget(kSourceMain);
  while (guard() && budget.spend()) {
    fetch(kSourceMain);
    if (!atend()) runfrom(kSourceMain, s.currentline);
    if (atend()) {
      s.maincursor = {0, 1};
      return;
    }
  }
}

bool functionmayrun(const Rfunction& f) { return !(f.loop2style && (scenebusy() || textentry())); }

bool functionwaits(const Rfunction& f) {
  return f.scriptname.empty() || f.scriptpart.empty() || f.warten != 0;
}

void runfunction(int32_t d) {
  Engine& s = state();
  Rfunction& f = s.scriptfunctions[d];
  if (functionwaits(f)) return;
  auto idle = [&f] { return f.warten == 0; };
  drain(
      kSourceFunction + inttostr(d), 4999, [&] { return idle() && functionmayrun(f); }, idle,
      [&f] { f.switch_ = true; });
  if (!atend()) return;
  if (f.loopcount > 0) --f.loopcount;
  if (f.loopcount == 0) f.scriptname.clear();
}

void runfunctions() {
  Engine& s = state();
  for (int32_t d = 1; d <= 100; ++d) {
    if (functionwaits(s.scriptfunctions.get(d))) continue;
    if (!ingame()) break;
    runfunction(d);
  }
  for (auto& f : s.scriptfunctions) countdown(f.warten);
  if (!scenebusy()) return;
  for (int32_t d = 1; d <= 100; ++d) {
    const Rfunction& f = s.scriptfunctions.get(d);
    if (f.loop2style && f.switch_) rewind(d + 5);
  }
}

// The enter/exit queue never waits: it is drained in one tick. The walk-map cell scripts in it
// name their character with the c1 and c2 markers; "self" is put back as it was however they
// end (an error, a break, a close, a script without its c2 marker).
void runenterexitqueue() {
  Engine& s = state();
  if (s.enterexitqueue.empty()) return;
  Keep<int32_t> self(s.selfchar);
  auto always = [] { return true; };
  drain(kSourceEnterExit, 4999, always, always);
}

bool actionqueueruns() {
  const Engine& s = state();
  bool free = s.actionwait == 0 || (!s.textmode.intextscene && !s.cutmode.fakecut);
  return free && !textentry() && ingame();
}

void runactionqueue() {
  Engine& s = state();
  if (s.actionqueue.empty() || !actionqueueruns()) return;
  drain(kSourceAction, 4999, actionqueueruns, actionqueueruns);
  if (atend() && s.cutmode.fakecut) endminicut();
}

// Loop 1 and loop 2: from where they stand to their end, or to the first command that waits;
// at the end they go back to their top for the next tick.
template <typename Guard>
void runloop(const char* source, int32_t readerslot, const Guard& guard) {
  Engine& s = state();
  Budget budget(source);
  while (guard() && budget.spend()) {
    if (readerslot == 3) s.loop2restart = true;
    fetch(source);
    if (!atend()) runfrom(source, s.currentline);
    if (atend()) return rewind(readerslot);
  }
}

void runloop1() {
  const Engine& s = state();
  runloop(kSourceLoop1, 2,
          [&s] { return s.fadestate != kFadeEmpty && s.loop1wait == 0 && ingame(); });
}

void runloop2() {
  const Engine& s = state();
  runloop(kSourceLoop2, 3, [&s] {
    return s.fadestate != kFadeEmpty && s.loop2wait == 0 && !scenebusy() && !textentry() &&
           ingame();
  });
  if (scenebusy() && s.loop2restart) rewind(3);
}

// ---- The pending click action ----------------------------------------------------------------

// The verb of cursor command c: row c - 2 of the verb table. A command number without a row
// (the walk cursor, a cursor set up without verbs) has no verb, which is walking.
std::string verbof(int32_t c) {
  const Engine& s = state();
  return s.commands.has(c - 2) ? s.commands.get(c - 2).get(1) : std::string();
}

int32_t cursorcommand(int32_t k) {
  const Rmouse& m = state().mouserec;
  return m.commands.has(k) ? m.commands.get(k) : 0;
}

void afteractionverbreset() {
  Engine& s = state();
  Rmouse& m = s.mouserec;
  s.lastverb = s.currentverb;
  if (m.rightclick == 1 && m.intelligent) {
    m.currentbefehl = m.instmouse + 1;
    s.currentverb = verbof(cursorcommand(m.instmouse + 1));
  }
  if (m.rightclick != 1) {
    s.currentverb.clear();
  } else if (s.currentverb == "link" || (s.currentverb == "givelink" && !m.intelligent)) {
    s.currentverb = verbof(cursorcommand(m.currentbefehl));
  }
}

// The pending action is done with, queued or cancelled: the hovered thing's name becomes the
// label of an item in use, and the verb goes back as the cursor set-up says.
void dropaction() {
  Engine& s = state();
  if (!s.coinopen) s.linkitemlabel = s.infotext;
  s.infotext.clear();
  s.lasthovername = "none";
  s.pendingaction.clear();
  afteractionverbreset();
}

// The action goes to the action queue and runs at the next tick's action-queue step.
void queueaction() {
  state().actionqueue.push_back(state().pendingaction);
  dropaction();
}

void cancelaction() {
  Engine& s = state();
  s.pendingwalkto.X = -1;
  s.linkitem.clear();
  s.actiontext.clear();
  dropaction();
}

// The status line while the player walks to do the action: the verb's text, then the thing.
void showactionstatus() {
  Engine& s = state();
  for (int32_t row = 1; row <= 20; ++row)
    if (s.commands.get(row).get(1) == s.currentverb)
      s.statustext = s.commands.get(row).get(2) + " ";
  std::string thing = s.infotext.size() > 1 ? s.infotext.substr(1) : std::string();
  s.statustext = s.actiontext.empty() ? s.statustext + thing : s.actiontext + thing;
}

bool playerarrived(const Rroomchar& p) {
  const Engine& s = state();
  if (s.pendingaction.empty() || s.pendingwalkto.X == -1 || s.walkcellsize <= 0) return false;
  point cell{int32_t(truncl(p.position.x / s.walkcellsize)) + 1,
             int32_t(truncl(p.position.y / s.walkcellsize)) + 1};
  return cell == s.pendingwalkto && p.walkpixel == floatpoint{} && p.lookto == 999;
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------------------

void dialoguerows() {
  Engine& s = state();
  Rtextmode& t = s.textmode;
  if (t.intextscene && !t.notalk) t.notalk = !anyonespeaks();
  if (!t.intextscene || !t.notalk || s.textsceneending) return;
  if (t.phase == 3 && s.actionqueue.empty()) {
    t.phase = 1;
    s.textscenefadein = true;
    s.textscenefadepos = 0;
  }
  if (t.phase == 1) buildrows();
}

void scripttimers() {
  Engine& s = state();
  if (s.textmode.intextscene || s.cutmode.incutscene || s.fadestate != kFadeFull || s.menuroomopen)
    return;
  for (int32_t k = 1; k <= 100 && ingame(); ++k) {
    if (s.timercommands[k].empty() || s.timercounts[k] <= 0) continue;
    if (--s.timercounts[k] > 0) continue;
    docommand(s.timercommands[k]);
    s.timercommands[k].clear();
  }
}

namespace {

using Step = void (*)();

// Each step may be the one whose command closed the game; nothing runs after it.
void runsteps(std::initializer_list<Step> steps) {
  for (Step step : steps) {
    if (!ingame()) return;
    step();
  }
}

}  // namespace

void cutscenesources() {
  runsteps({
      runmain,
      [] { countdown(state().mainwait); },
      cutscenetalkcheck,
      runcutscene,
  });
}

void queuedsources() {
  runsteps({
      runenterexitqueue,
      runfunctions,
      runactionqueue,
      [] {
        if (state().cutmode.fakecut && state().actionqueue.empty()) endminicut();
      },
      [] { countdown(state().actionwait); },
      runloop1,
      runloop2,
      [] {
        if (std::exchange(state().verbreset, false)) state().mouserec.currentbefehl = 1;
      },
      [] {
        countdown(state().loop1wait);
        countdown(state().loop2wait);
      },
      [] {
        if (state().verbpending) {
          runhoververb();
          state().verbpending = false;
        }
      },
      pendingclickaction,
  });
}

void scriptsources() {
  cutscenesources();
  queuedsources();
}

void pendingclickaction() {
  Engine& s = state();
  if (s.pendingaction.empty()) {
    s.statustext.clear();
    s.doubleclickrun = false;
    s.pendingwalkto = {-1, -1};
    if (!s.linkitem.empty() && s.currentverb != "link" && s.currentverb != "givelink" &&
        s.actionqueue.empty()) {
      s.linkitem.clear();
      s.actiontext.clear();
    }
  }
  if (s.playername == kNobody && !s.pendingaction.empty()) queueaction();
  s.walkcellsize = s.rooms.get(s.currentroom).doppelwalkmap ? s.walkcelldouble : s.walkcell;
  // A player that is not among the instances the tick visits cannot walk to the action.
  int32_t player = roomcharindex(s.playername);
  if (player > 0) {
    const Rroomchar& p = s.roomchars.get(player);
    if (!s.pendingaction.empty() && s.pendingwalkto.X == -1) {
      s.pendingwalkto = p.walkto;
      showactionstatus();
    }
    if (!s.pendingaction.empty() && p.walkto != s.pendingwalkto) cancelaction();
    if (playerarrived(p)) queueaction();
  }
  if (s.linkitem.empty()) s.cursoritem = 0;
}

}  // namespace eng
