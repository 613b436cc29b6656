/*
 * Puts the services of a platformset into the platform registry and copies its system version and
 * locale into the engine state. disconnectservices flushes pending file writes, drops the canvas
 * and then clears the registry. Two adapters hand the platform the engine's console and its
 * lower-casing.
 */
#include "shell/connect.h"

#include "platform/archive.h"
#include "platform/registry.h"
#include "shell/graphicsdevice.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/writebehind.h"

namespace eng {

void connectservices(const platformset& p) {
  plat::resetServices();
  plat::Services& s = plat::services();
  s.window = &p.window;
  s.clock = &p.clock;
  s.random = &p.random;
  s.timer = &p.timer;
  s.sound = &p.sound;
  s.archives = &p.archives;
  s.video = p.video;
  s.boxes = &p.boxes;
  s.folders = &p.folders;
  s.lock = &p.lock;
  s.writer = &p.writer;
  s.closewatch = p.closewatch;
  state().runtime.systemversion = p.systemversion;
  state().runtime.userlocale = p.userlocale;
}

void disconnectservices() {
  // Pending writes settle first, while the file writer is still registered.
  settlewrites();
  detachcanvas();
  plat::resetServices();
}

plat::LogFn consolesink() {
  return [](const std::string& line) { syslog(line); };
}

plat::NameFoldFn archivenamefold() {
  return [](std::string_view name) { return lowercase(name); };
}

}  // namespace eng
