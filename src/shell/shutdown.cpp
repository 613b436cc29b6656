#include "shell/shutdown.h"

#include <filesystem>
#include <string>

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

void removerunningmarker() {
  const Engine& st = state();
  plat::Folders* folders = plat::services().folders;
  if (!folders || st.gametitle.empty()) return;
  fs::path games = folders->documentsFolder() / "Tavrik Games";
  if (othergamerunning(games, st.gametitle)) return;
  std::string error;
  if (!plat::removeLinkFile(games / "ichlaufe.txt", error)) syslog("Shut-down: " + error);
}

// The scratch folder as far as it can be removed (every failure is a console line; nothing
// stops at the first one), and only then the lock, so that no copy started meanwhile has its
// scratch folder taken away: neither by this close nor by the close watch, should the rest of
// the close get stuck.
void removescratchthenunlock() {
  Engine& st = state();
  if (!st.tempfolder.empty())
    for (const std::string& failure : plat::removeTree(st.tempfolder))
      syslog("Shut-down: " + failure);
  if (plat::CloseWatch* watch = plat::services().closewatch) watch->removed();
  if (plat::InstanceLock* lock = plat::services().lock) lock->release();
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

void carryoutclose() {
  Engine& st = state();
  Rruntime& run = st.runtime;
  if (!run.closeaccepted || run.closecarriedout) return;
  run.closecarriedout = true;
  // A close request is carried out from here on; should the close get stuck, the watch ends the
  // program.
  if (plat::CloseWatch* watch = plat::services().closewatch) watch->closeBegins();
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
  removerunningmarker();
}

void closewithoutwindow(const std::string& why) {
  syslog("The game closes: " + why);
  askforcedclose();
  carryoutclose();
  // A forced close leaves the sound to the end of the program, as a loader may still be filling
  // it; the program ends right after this, so nothing goes on with it, and it stops now.
  if (plat::SoundSystem* sound = plat::services().sound) {
    sound->stopAll();
    sound->shutdown();
  }
  removescratchthenunlock();
}

void FormDestroy() {
  detachcanvas();
  removescratchthenunlock();
}

}  // namespace eng
