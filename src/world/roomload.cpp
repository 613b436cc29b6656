#include "world/roomload.h"

#include <vector>

#include "gamefiles/loadermedia.h"
#include "gamefiles/missingimages.h"
#include "state/fadestyles.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "world/shapemask.h"

namespace eng {

namespace {

// The room's pictures in the order they are unpacked and loaded: the main picture, the
// parallax picture, then each placed object's frames.
std::vector<std::string> roomimages(const Rroom& room) {
  std::vector<std::string> names{room.mainimage, room.paraimage};
  const std::vector<std::string> frames = roomobjectimages(room);
  names.insert(names.end(), frames.begin(), frames.end());
  return names;
}

}  // namespace

void blendsnapshot() {
  Engine& s = state();
  if (s.fadestyle >= kFirstBlendStyle) s.runtime.fadesnapshotdue = true;
}

bool loadwaiting() { return state().queuedcommand == kQueuedLoad; }

void droproomchange(const std::string& name) {
  syslog("loadroom (" + name + ") dropped: a load waits for the room to fade out.");
}

void fadeouttoroom(const std::string& name) {
  Engine& s = state();
  s.fadelevel = kFadeoutLoadLevel;
  blendsnapshot();
  s.queuedcommand = "loadroom (" + name + ")";
  s.fadestate = kFadeOut;
}

void loadroomnow(int32_t room) {
  Engine& s = state();
  // A load given while nothing is shown (none queued by a fade-out) blends from what is on the
  // screen now.
  if (s.queuedcommand.empty()) blendsnapshot();
  s.queuedcommand.clear();
  s.currentroom = room;
  const Rroom& r = s.rooms.get(room);
  buildshapemask(r);
  // Characters loaded for the room left may now be freed by the character-image upkeep.
  for (std::string& flag : s.loadedcharflags)
    if (flag == "1") flag = "2";
  loadmissingimages(kRoomImagePrefix, roomimages(r));
  s.fadelevel = s.fadestyle == fadeshutters       ? kFadeinShuttersLevel
                : s.fadestyle >= kFirstBlendStyle ? kFadeinBlendLevel
                                                  : kFadeinLevel;
  s.queuedcountdown = kLoadCountdown;
  konsolelog("\xC2\xA6Room loaded \"" + r.name + "\".");
}

void unloadshownroom() {
  Engine& s = state();
  if (s.fadestate != kFadeFull) return;
  if (s.fadestyle >= kFirstBlendStyle) {
    s.nextfadestyle = s.fadestyle;
    s.fadestyle = fadeblack;
  }
  s.fadelevel = kFadeoutUnloadLevel;
  s.queuedcommand.clear();
  s.fadestate = kFadeOut;
}

}  // namespace eng
