#include "shell/startup.h"

#include <clocale>
#include <vector>

#include "platform/clock.h"
#include "platform/closewatch.h"
#include "platform/folders.h"
#include "platform/instancelock.h"
#include "platform/messagebox.h"
#include "platform/privatefolder.h"
#include "platform/random.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "gamefiles/password.h"
#include "gamefiles/savefile.h"
#include "state/codepage.h"
#include "state/dateparts.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/savesfolder.h"
#include "state/settings.h"
#include "state/textfile.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

const char* const errorcaption = "Fehler";

bool iscontrol(const std::string& s, size_t i);

bool present(const fs::path& p) { return plat::services().files->exists(p); }

void makeprivate(const fs::path& folder) {
  if (std::string err = plat::makePrivateFolder(folder); !err.empty()) throw FileError(err);
}

// A size line of game.nfo: a positive whole number, else an error naming the file and line.
int32_t nfosize(const std::vector<std::string>& lines, size_t index, const fs::path& file,
                const char* what) {
  int32_t v = 0;
  if (index >= lines.size())
    throw GameFileError(file.string(), int(index + 1), std::string("the ") + what + " is missing");
  if (!trystrtoint(lines[index], v) || v <= 0)
    throw GameFileError(file.string(), int(index + 1),
                        std::string("the ") + what + " must be a positive whole number, got '" +
                            lines[index] + "'");
  return v;
}

void seedfromclock(plat::Services& s) {
  plat::LocalTime t = s.clock->localTime();
  uint64_t msofday = uint64_t((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond;
  s.random->seed(s.clock->monotonicMs() * 1000003u + msofday);
}

// The program folder and the game's identity from game.nfo, which is in the system code page
// (config.cfg, which could name another, lies in a folder named after the title).
// False when there is no game here.
bool readidentity(plat::Services& s, Engine& e, startupresult& r, int systemcodepage) {
  e.exefolder = s.folders->programFolder().string();
  fs::path nfo = fs::path(e.exefolder) / "data" / "game.nfo";
  if (!present(nfo)) return false;
  std::vector<std::string> lines = readtextfile(nfo, systemcodepage);
  r.caption = lines.empty() ? std::string() : withoutcontrols(lines[0]);
  e.gameheight = nfosize(lines, 1, nfo, "game height");
  e.gamewidth = nfosize(lines, 2, nfo, "game width");
  e.gametitle = foldertitle(r.caption);
  return !e.gametitle.empty();
}

// The user folder, the lock, the scratch folder and the marker. The lock comes
// first, so that a second copy of the game leaves the first one's marker and files alone. The
// close watch learns of the scratch folder once it is known to be this user's own, and of the
// marker before it is made.
bool preparefolders(plat::Services& s, Engine& e) {
  fs::path games = s.folders->documentsFolder() / "Tavrik Games";
  fs::path user = games / e.gametitle;
  makefolder(user);
  e.userfolder = user.string();
  switch (s.lock->acquire(user / (e.gametitle + ".lock"))) {
    case plat::InstanceLock::Result::taken:
      break;
    case plat::InstanceLock::Result::heldElsewhere:
      return false;
    case plat::InstanceLock::Result::failed:
      throw FileError(s.lock->error());
  }
  fs::path root = s.folders->tempRoot();
  fs::path scratch = root / e.gametitle;
  makeprivate(root);
  makeprivate(scratch);
  if (s.closewatch) s.closewatch->leaves(games, e.gametitle, scratch);
  writefileatomic(games / "ichlaufe.txt", "");
  if (std::string err = plat::removeFilesIn(scratch); !err.empty()) throw FileError(err);
  e.tempfolder = scratch.string();
  return true;
}

// The save folder and the default names of the ten save slots. The lock is held: no other
// process writes into the folder, so a temporary file of another process there is what a write
// cut off (the game killed, the power lost) left behind, and nothing will ever take it away.
void preparesaves(int systemcodepage) {
  const fs::path saves = savesfolder();
  makefolder(saves);
  plat::services().files->removeStaleTemporaries(
      saves, [](std::string_view name) { return savesfolderfile(name) || isslotfile(name); });
  if (present(saves / kSlotnamesfile)) return;
  std::vector<std::string> names;
  for (int slot = 1; slot <= 10; ++slot) names.push_back("save" + std::to_string(slot));
  writetextfile(saves / kSlotnamesfile, names, systemcodepage);
}

// The data files the loader cannot do without, one box for each one missing.
bool checkrequiredfiles(plat::Services& s, const Engine& e) {
  static const char* const required[][2] = {
      {"game.dat", "data\\game.dat could not be found!"},
      {"font.png", "data\\font.png could not be found!"},
      {"hole.png", "data\\hole.png could not be found!"},
  };
  bool complete = true;
  for (const auto& [file, text] : required) {
    if (present(fs::path(e.exefolder) / "data" / file)) continue;
    s.boxes->showError(errorcaption, text);
    complete = false;
  }
  return complete;
}

// A whole-number setting of config.cfg: "-1" (missing) and any text that is no whole number
// give the default; the latter with a console line, so one bad edit does not stop every start.
int32_t configint(const fs::path& user, const std::string& key, int32_t fallback) {
  std::string text = readsetting("config.cfg", user, key);
  int32_t v = fallback;
  if (text == "-1") return fallback;
  if (!trystrtoint(text, v)) {
    syslog("config.cfg: " + key + " '" + text + "' is not a whole number; using " +
           std::to_string(fallback));
    return fallback;
  }
  return v;
}

// The code page of the game's text files and the divisors of its archive password. Both are
// conventions shared with the editor that wrote the game; the files are in the system code
// page unless config.cfg names another, and a bad value keeps the default.
void readgameencoding(Engine& e, const fs::path& user, int systemcodepage) {
  int32_t cp = configint(user, "Codepage", systemcodepage);
  if (cp < 1250 || cp > 1258) {
    syslog("config.cfg: Codepage " + std::to_string(cp) + " is not 1250..1258; using " +
           std::to_string(systemcodepage));
    cp = systemcodepage;
  }
  e.codepage = cp;
  std::string divisors = readsetting("config.cfg", user, "ArchiveDivisors");
  if (divisors == "-1") return;
  try {
    e.archivedivisors = parsedivisors(divisors);
  } catch (const EngineError&) {
    syslog("config.cfg: ArchiveDivisors '" + divisors + "' is not four numbers; using the default");
  }
}

// config.cfg. Every Device value means the OpenGL render driver, the one renderer the engine
// has; the value is read only so that one that is no number gets its console line.
void readconfig(Engine& e, int systemcodepage) {
  fs::path user = e.userfolder;
  e.vsync = readsetting("config.cfg", user, "V-Sync") == "1";
  e.editorlinkon = readsetting("config.cfg", user, "EditorLink") == "1";
  e.screenmode = configint(user, "Screenmode", 0);
  if (e.screenmode < 0) e.screenmode = 0;  // no layout fits a negative mode: full screen
  configint(user, "Device", 0);
  e.providerid = 0;
  readgameencoding(e, user, systemcodepage);
}

// The first monitor's size and the window on it.
void layout(plat::Services& s, Engine& e, startupresult& r) {
  plat::Size monitor = s.window->desktopSize();
  e.monitorwidth = monitor.width;
  e.monitorheight = monitor.height;
  windowlayout l =
      layoutwindow(monitor.width, monitor.height, e.gamewidth, e.gameheight, e.screenmode);
  if (!l.fullscreen && (l.clientwidth <= 0 || l.clientheight <= 0)) {
    syslog("config.cfg: Screenmode " + std::to_string(e.screenmode) +
           " makes a window too large; using full screen");
    e.screenmode = 0;
    l = layoutwindow(monitor.width, monitor.height, e.gamewidth, e.gameheight, 0);
  }
  e.screenaspect = l.screenaspect;
  e.gameaspect = l.gameaspect;
  e.viewrect = l.viewrect;
  r.window = {r.caption, l.fullscreen, l.clientwidth, l.clientheight, l.left, l.top};
}

startupresult runstartup(plat::Services& s, Engine& e) {
  startupresult r;
  seedfromclock(s);
  // A game's 8-bit texts are read in the code page of the user's language (localecodepage),
  // the language taken from the user's locale, which the wiring recorded.
  const int systemcodepage = localecodepage(e.runtime.userlocale);
  if (!readidentity(s, e, r, systemcodepage)) return r;
  if (!preparefolders(s, e)) {
    r.outcome = startupoutcome::secondcopy;
    return r;
  }
  preparesaves(systemcodepage);
  bool complete = checkrequiredfiles(s, e);
  readconfig(e, systemcodepage);
  // Real numbers are written and read with a point whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  layout(s, e, r);
  e.devicefaultshown = false;
  // The sound library opens on the default output; without one the game goes on silently.
  if (s.sound) s.sound->init();
  r.outcome = complete ? startupoutcome::run : startupoutcome::terminate;
  return r;
}

int32_t roundedratio(int64_t a, int64_t b) {
  return b == 0 ? 0 : round32(static_cast<long double>(a) / b * 100);
}

bool iscontrol(const std::string& s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x20 || c == 0x7F) return true;
  // U+0080..U+009F, which also stand for the bytes the code page leaves undefined.
  return c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0;
}

}  // namespace

std::string withoutcontrols(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!iscontrol(text, i))
      out += text[i];
    else if (static_cast<unsigned char>(text[i]) == 0xC2)
      ++i;  // both bytes of a C1 control
  }
  return out;
}

std::string foldertitle(const std::string& title) {
  static const std::string forbidden = "\"*/:<>?\\|";
  std::string out;
  for (char c : withoutcontrols(title))
    if (forbidden.find(c) == std::string::npos) out += c;
  bool usable = out.find_first_not_of(". ") != std::string::npos;
  return usable ? out : std::string();
}

windowlayout layoutwindow(int32_t monitorwidth, int32_t monitorheight, int32_t gamewidth,
                          int32_t gameheight, int32_t screenmode) {
  windowlayout l;
  l.screenaspect = roundedratio(monitorwidth, monitorheight);
  l.gameaspect = roundedratio(gamewidth, gameheight);
  if (screenmode >= 1) {
    int64_t w = int64_t(gamewidth) * screenmode, h = int64_t(gameheight) * screenmode;
    l.fullscreen = false;
    if (w > INT32_MAX || h > INT32_MAX) return l;  // no such window: the caller decides
    l.clientwidth = int32_t(w);
    l.clientheight = int32_t(h);
    l.left = monitorwidth / 2 - l.clientwidth / 2;
    l.top = monitorheight / 2 - l.clientheight / 2;
    l.viewrect = {0, 0, l.clientwidth, l.clientheight};
    return l;
  }
  l.clientwidth = monitorwidth;
  l.clientheight = monitorheight;
  l.viewrect = {0, 0, monitorwidth, monitorheight};
  if (l.screenaspect > l.gameaspect && gameheight > 0) {
    int32_t w = round32(static_cast<long double>(monitorheight) / gameheight * gamewidth);
    l.viewrect.Left = monitorwidth / 2 - w / 2;
    l.viewrect.Right = monitorwidth / 2 + w / 2;
  } else if (l.screenaspect < l.gameaspect && gamewidth > 0) {
    int32_t h = round32(static_cast<long double>(monitorwidth) / gamewidth * gameheight);
    l.viewrect.Top = monitorheight / 2 - h / 2;
    l.viewrect.Bottom = monitorheight / 2 + h / 2;
  }
  return l;
}

startupresult FormCreate() {
  plat::Services& services = plat::services();
  if (!services.folders || !services.lock || !services.boxes || !services.clock ||
      !services.random || !services.window) {
    syslog("Start-up: the platform services are not connected.");
    startupresult failed;
    failed.outcome = startupoutcome::terminate;
    return failed;
  }
  try {
    return runstartup(services, state());
  } catch (const EngineError& e) {
    services.boxes->showError(errorcaption, e.what());
  } catch (const std::exception& e) {
    services.boxes->showError(errorcaption, e.what());
  }
  startupresult failed;
  failed.outcome = startupoutcome::terminate;
  return failed;
}

}  // namespace eng
