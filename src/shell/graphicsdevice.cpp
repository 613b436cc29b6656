/*
 * Makes the graphics device when the first frame asks for it: the window opens a canvas, which is
 * registered. The system font, loading picture, hole mask and render targets are then loaded onto
 * it. A failure is stored in `devicefault` rather than retried, so the frame reports it once
 * through devicefailed, which stops the timer, shows a box and forces a close. detachcanvas undoes
 * the registration and closes the window's canvas.
 */
#include "shell/graphicsdevice.h"

#include <filesystem>

#include "platform/frametimer.h"
#include "platform/messagebox.h"
#include "platform/window.h"
#include "render/rendertargets.h"
#include "shell/windowevents.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace fs = std::filesystem;

namespace eng {

const char* const kFontSample = "abCPQRSTZ!\"\xC2\xA7$%&";

namespace {

fs::path datafolder() { return fs::path(state().exefolder) / "data"; }

bool isfile(const fs::path& p) { return plat::services().files->isFile(p); }

// The system font: font.xml describes the cells, font.png is its page.
void loadsystemfont(plat::Canvas& c) {
  Engine& st = state();
  Rruntime& svc = state().runtime;
  st.systemfontindex = -1;
  std::string error;
  auto font = plat::loadBmFont(datafolder() / "font.xml", error);
  // With one page or none, font.png is loaded directly under the page key the file names, or key 0
  // when it names none. More pages are loaded by loadBmFontPages from the data folder.
  if (font && font->pagefiles.size() <= 1) {
    int page = c.images().load("systemfont", datafolder() / "font.png");
    if (page >= 0)
      font->pageimages[font->pagefiles.empty() ? 0 : font->pagefiles.begin()->first] = page;
    else
      error = (datafolder() / "font.png").string() + ": the picture cannot be read";
    // A font whose page picture failed is dropped, so `systemfontindex` stays -1 and devicecreate
    // returns false.
    if (page < 0) font.reset();
  } else if (font && !plat::loadBmFontPages(*font, c.images(), datafolder(), "systemfont", error)) {
    font.reset();
  }
  if (!font) {
    syslog("System font: " + error);
    return;
  }
  svc.fontlist.push_back(std::move(*font));
  st.systemfontindex = int32_t(svc.fontlist.size()) - 1;
  // The sample's measured height is rounded and 2 is added to give the line height.
  st.systemfontheight = round32(plat::bmTextHeight(svc.fontlist.back(), kFontSample)) + 2;
}

void loadsystempicture(plat::Canvas& c, Rimg& img, const std::string& key, const fs::path& file) {
  img.name = key;
  img.id = c.images().load(key, file);
  img.width = c.images().width(img.id);
  img.height = c.images().height(img.id);
}

// The last of these that exists is the loading picture.
void loadloadingpicture(plat::Canvas& c) {
  Engine& st = state();
  fs::path found;
  // A later name overwrites `found`, so with loading.bmp and loading.png both present the png is
  // used.
  for (const char* name : {"loading.bmp", "loading.gif", "loading.jpg", "loading.png"})
    if (isfile(datafolder() / name)) found = datafolder() / name;
  if (found.empty()) {
    st.loadingimage.id = -1;
    st.loadingshown = true;  // loading need not wait for a picture
    return;
  }
  loadsystempicture(c, st.loadingimage, "sys_loading", found);
}

}  // namespace

bool connectdevice() {
  Rruntime& svc = state().runtime;
  plat::Services& platform = plat::services();
  // A canvas or a recorded fault both count as done, so a failed device is not attempted again
  // each frame.
  if (platform.canvas || svc.devicefault) return true;
  if (!platform.window || !platform.window->isOpen()) return false;
  std::string error;
  plat::Canvas* made = platform.window->openCanvas(
      state().vsync, [](const std::string& line) { syslog(line); }, error);
  if (!made) {
    // The error text becomes the description that devicefailed shows.
    state().devicedescription = error;
    svc.devicefault = true;
    return true;
  }
  attachcanvas(*made);
  deviceinit();
  // A device whose system font did not load counts as failed.
  if (!devicecreate(true)) svc.devicefault = true;
  return true;
}

void attachcanvas(plat::Canvas& canvas) {
  Rruntime& svc = state().runtime;
  plat::services().canvas = &canvas;
  svc.fontlist.clear();
  svc.videotarget = -1;
  svc.videoshown = false;
  // One flag per render target, all unset until the targets are made.
  svc.targetsmade.assign(targetruncount, false);
  state().frameparity = 0;
}

void detachcanvas() {
  Rruntime& svc = state().runtime;
  plat::Services& platform = plat::services();
  if (platform.timer) platform.timer->setEnabled(false);
  svc.fontlist.clear();
  svc.videotarget = -1;
  svc.videoshown = false;
  // The targets and the pictures go with the canvas that holds them.
  platform.canvas = nullptr;
  if (platform.window) platform.window->closeCanvas();
}

void deviceinit() {}

bool devicecreate(bool success) {
  Engine& st = state();
  plat::Canvas* c = plat::services().canvas;
  if (!c) return false;
  loadsystemfont(*c);
  loadloadingpicture(*c);
  loadsystempicture(*c, st.holeimage, "sys_hole", datafolder() / "hole.png");
  createrendertargets();
  st.devicedescription = c->description();
  // `success` passes straight through: connectdevice hands in true, so the result then rests on
  // the font alone.
  return success && st.systemfontindex != -1;
}

void timerreset() {
  if (plat::FrameTimer* t = plat::services().timer) t->reset();
}

void devicefailed() {
  Rruntime& svc = state().runtime;
  Engine& st = state();
  if (plat::services().timer) plat::services().timer->setEnabled(false);
  std::string text =
      "Could not initialize Render Device. " + svc.systemversion + " " + st.devicedescription;
  syslog(text);
  if (plat::services().boxes) plat::services().boxes->showError("Fehler", text);
  // The force flag is set before the request because a close is accepted during loading only when
  // forced.
  st.forceclose = true;
  requestclose();
}

}  // namespace eng
