#include "shell/shutdown.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/closewatch.h"
#include "platform/folders.h"
#include "platform/instancelock.h"
#include "platform/linkfiles.h"
#include "platform/privatefolder.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "scripting/dispatch.h"
#include "shell/graphicsdevice.h"
#include "state/closing.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/writebehind.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// Every entry of a big table that has storage; the others read as empty and
// hold no list.
template <typename TableT, typename F>
void eachallocated(TableT& t, F f) {
  for (long long i = t.lo(); i <= t.hi(); ++i)
    if (t.allocated(i)) f(t[i]);
}

void freelang(RLang& l) {
  for (stringlist* list : {&l.speech, &l.voicespeech, &l.offspeech, &l.voiceoffspeech, &l.showinfo,
                           &l.textout, &l.setstring, &l.row, &l.kommandos})
    list->clear();
}

template <typename Names, typename Counts>
void freeinventories(Names& names, Counts& counts) {
  for (stringlist& n : names) n.clear();
  for (TIntegerList& c : counts) c.Clear();
}

void stopvideo() {
  if (state().videoticks > 0) {
    try {
      docommand("stopavi()");
    } catch (const EngineError& e) {
      syslog(std::string("Shut-down: ") + e.what());
    }
  }
  // Whatever the video commands left open, nothing goes on playing after the
  // close.
  if (plat::VideoPlayer* v = plat::services().video) v->stop();
}

// The running marker tells the editor that a game runs; every game of the
// "Tavrik Games" folder writes the same one, so it stays while another of them
// still holds its lock.
bool othergamerunning(const fs::path& games, const std::string& title) {
  for (const std::string& name : listfolder(games)) {
    if (name == title) continue;
    if (plat::lockHeldElsewhere(games / name / (name + ".lock"))) return true;
  }
  return false;
}

// A failure is kept for the console, written once everything is removed.
void removerunningmarker(std::vector<std::string>& failures) {
  const Engine& st = state();
  plat::Folders* folders = plat::services().folders;
  if (!folders || st.gametitle.empty()) return;
  fs::path games = folders->documentsFolder() / "Tavrik Games";
  if (othergamerunning(games, st.gametitle)) return;
  std::string error;
  if (!plat::removeLinkFile(games / "ichlaufe.txt", error)) failures.push_back(error);
}

// The running marker and the scratch folder as far as they can be removed (nothing stops at the
// first failure), taken over from the close watch in one go, and only then the lock, so that no
// copy started meanwhile has them taken away, neither by this close nor by an end without it.
// Once such an end has taken them, it removes them and the program ends in a moment: the close
// then removes nothing and keeps the lock until the program has ended, waiting for that end
// (which ends the program within its limit) where it would otherwise go on to let the lock go.
// An end that comes while the close removes them waits until the watch learns they are removed.
// The console lines come last, as stderr may be a pipe nobody reads: what waits there has
// nothing left undone.
void removeleftoversthenunlock() {
  Engine& st = state();
  plat::CloseWatch* watch = plat::services().closewatch;
  if (watch && !watch->takeLeftovers()) {
    watch->waitIfEnding();
    return;
  }
  std::vector<std::string> failures;
  removerunningmarker(failures);
  if (!st.tempfolder.empty())
    for (std::string& failure : plat::removeTree(st.tempfolder))
      failures.push_back(std::move(failure));
  if (watch) watch->leftoversRemoved();
  if (plat::InstanceLock* lock = plat::services().lock) lock->release();
  for (const std::string& failure : failures) syslog("Shut-down: " + failure);
}

// The close from its beginning; the watch is told it began, unless the caller told it.
void carryoutclosefor(std::optional<plat::CloseFor> tell) {
  Engine& st = state();
  Rruntime& run = st.runtime;
  if (!run.closeaccepted || run.closecarriedout) return;
  run.closecarriedout = true;
  // A close is carried out from here on; should it get stuck, the watch ends the program.
  if (plat::CloseWatch* watch = plat::services().closewatch; watch && tell)
    watch->closeBegins(*tell);
  // Every value the game asked to keep is on disk before the program ends, whatever the close
  // (a failure is still logged while the console is there).
  settlewrites();
  plat::Services& svc = plat::services();
  // A forced close may come while the loader still fills the tables and the
  // sound: those stay as they are, and the end of the program takes them.
  if (!st.forceclose && svc.sound) {
    svc.sound->stopAll();
    svc.sound->shutdown();
  }
  stopvideo();
  if (!st.forceclose) freelists();
}

}  // namespace

void freelists() {
  Engine& e = state();
  e.konsole.liste.clear();
  freelang(e.lang);
  for (RLang& l : e.languages) freelang(l);
  eachallocated(e.rooms, [](Rroom& r) {
    r.skript.clear();
    eachallocated(r.objekt, [](Rroomobj& o) { o.skript.clear(); });
    r.walkmap.clearscripts();
  });
  eachallocated(e.items, [](RItem& i) { i.skript.clear(); });
  eachallocated(e.cutscenes, [](Rcutscene& c) { c.skript.clear(); });
  eachallocated(e.roomchars, [](Rroomchar& c) {
    c.charskript.clear();
    freeinventories(c.inventory, c.inventorycount);
  });
  freeinventories(e.inventorylists, e.inventorycounts);
  for (stringlist* queue : {&e.actionqueue, &e.loop1queue, &e.loop2queue, &e.enterexitqueue})
    queue->clear();
  for (Rfunction& f : e.scriptfunctions) f.scriptpart.clear();
  e.textmode.zwischen.clear();
  for (stringlist* list : {&e.loadedcharnames, &e.loadedcharinfo, &e.loadedcharflags})
    list->clear();
  e.ifnumwarned.clear();
}

void carryoutclose() { carryoutclosefor(plat::CloseFor::request); }

void closewithoutwindow(const std::string& why) {
  // Before the console line, which may wait on a stderr pipe nobody reads: should the close get
  // stuck, the watch ends the program as a lost display ends it, with status 1.
  if (plat::CloseWatch* watch = plat::services().closewatch)
    watch->closeBegins(plat::CloseFor::lostDisplay);
  syslog("The game closes: " + why);
  askforcedclose();
  carryoutclosefor(std::nullopt);
  // A forced close leaves the sound to the end of the program, as a loader may still be filling
  // it; the program ends right after this, so nothing goes on with it, and it stops now.
  if (plat::SoundSystem* sound = plat::services().sound) {
    sound->stopAll();
    sound->shutdown();
  }
  removeleftoversthenunlock();
}

void FormDestroy() {
  detachcanvas();
  removeleftoversthenunlock();
}

}  // namespace eng
