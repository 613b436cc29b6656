#include "gamefiles/savegame.h"

#include "gamefiles/newgame.h"
#include "gamefiles/saveapply.h"
#include "gamefiles/savefile.h"
#include "gamefiles/saveparse.h"
#include "gamefiles/savewrite.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/statenames.h"
#include "state/writebehind.h"

namespace eng {

namespace {

plat::Files* files() { return plat::services().files; }

// The slot's file; false, with the reason, while the saves folder is not known.
bool slotfile(int slot, std::filesystem::path& file, std::string& error) {
  try {
    file = savefilepath(slot);
    return true;
  } catch (const FileError& e) {
    error = e.what();
    return false;
  }
}

// The bytes of a slot's file; false (with the reason) when it cannot be read. The save games'
// folder is read past the file writer: what was asked to be written there is on disk first.
bool readslot(int slot, std::string& bytes, std::string& error) {
  if (!files()) return error = "no file service", false;
  std::filesystem::path file;
  if (!slotfile(slot, file, error)) return false;
  settlefolder(file.parent_path());
  return files()->read(file, bytes, error);
}

// Reads and checks the slot's file whole; false, with one console line, when it is broken.
bool readsave(int slot, Savegame& out) {
  std::string bytes, error;
  if (!readslot(slot, bytes, error)) {
    syslog("Saveslot " + inttostr(slot) + " could not be read: " + error);
    return false;
  }
  try {
    out = parsesavegame(bytes, state().codepage);
    return true;
  } catch (const EngineError& e) {
    syslog("Saveslot " + inttostr(slot) + " could not be loaded, " + e.what() +
           "; nothing was changed.");
    return false;
  }
}

std::string roomname(int32_t room) {
  const Engine& e = state();
  return e.rooms.has(room) ? e.rooms.get(room).name : std::string();
}

}  // namespace

bool writesavegame(int slot) {
  if (slot < 0) return false;
  Engine& e = state();
  std::filesystem::path file;
  std::string error;
  bool written = files() != nullptr;
  if (!written) error = "no file service";
  if (written) written = slotfile(slot, file, error);
  if (written && slot != kRestartSlot) written = files()->makeFolder(file.parent_path(), error);
  // A save is written at once, so that its message is true when shown; what was asked to be
  // written before it reaches the disk first.
  if (written) settlebefore(file);
  if (written) written = files()->writeAtomic(file, composesavegame(), error);
  if (!written) {
    syslog("Slot " + inttostr(slot) + ": could not save (" + error +
           "); the previous save is kept.");
    return false;
  }
  syslog("Game saved to slot " + inttostr(slot) + ".");
  e.menufadein = false;
  e.menuroomopen = false;
  return true;
}

// The restart point is the file of the new game's state and, beside it, the author's settings
// the file does not hold.
bool writerestartpoint() {
  keepauthorsettings();
  return writesavegame(kRestartSlot);
}

bool savereadable(int slot) {
  Savegame check;
  return slot >= 0 && readsave(slot, check);
}

Loadoutcome loadsavedgame(int slot) {
  Engine& e = state();
  Loadoutcome out;
  if (slot < -1) return out;
  if (slot >= 0 && slot != kRestartSlot) {
    std::filesystem::path file;
    std::string error;
    if (!files()) return out;
    if (!slotfile(slot, file, error)) {
      syslog("Saveslot " + inttostr(slot) + " could not be read: " + error);
      return out;
    }
    if (!files()->isFile(file)) return out;
  }
  if (e.fadestate != kFadeEmpty) {
    // The file is checked now, so that a broken one does not take the room away for nothing;
    // it is read again once the room has faded out.
    Savegame check;
    if (!readsave(slot, check)) return out;
    e.pendingloadslot = slot;
    e.pendingloadroom = roomname(e.currentroom);
    e.fadelevel = 255;
    e.fadestyle = 0;
    e.fadestate = kFadeOut;
    e.queuedcommand = kQueuedLoad;
    out.armed = true;
    return out;
  }
  const bool resumed = slot == -1;
  if (resumed) slot = e.pendingloadslot;
  Savegame g;
  if (!readsave(slot, g)) {
    // The room that faded out for the load comes back.
    if (resumed && !e.pendingloadroom.empty())
      out.commands.push_back("loadroom (" + e.pendingloadroom + ")");
    return out;
  }
  out.commands = applysavegame(g);
  out.loaded = true;
  // The game as its author set it up. What runs is left running, as by every load: the restart
  // command has begun the start scene already.
  if (slot == kRestartSlot) {
    restoreauthorsettings();
    // The restart point shows no room, and its start scene enters the first: a room change of
    // the old game still under way at the empty screen (its command queued, or its room about to
    // fade in) would come in the new game. A slot's load needs no such care: the room it loads
    // replaces the one queued.
    e.queuedcommand.clear();
    e.queuedcountdown = 0;
  }
  syslog("Saveslot " + inttostr(slot) + " loaded.");
  if (e.subroomshown) out.commands.push_back("return()");
  e.menufadein = false;
  e.menuroomopen = false;
  if (slot != kRestartSlot) out.commands.push_back("loadroom (" + roomname(e.currentroom) + ")");
  return out;
}

}  // namespace eng
