#include "shootframe_lib.h"

#include <SDL.h>
#include <stdlib.h>

#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>

#include "gamegen/media.h"
#include "input/keyboard.h"
#include "platform/archives/ziparchives.h"
#include "platform/canvas.h"
#include "platform/doubles/fakeclock.h"
#include "platform/doubles/fixedfolders.h"
#include "platform/doubles/recordingmessageboxes.h"
#include "platform/ffmpeg/ffmpegvideo.h"
#include "platform/files.h"
#include "platform/files/asyncfilewriter.h"
#include "platform/files/fileinstancelock.h"
#include "platform/frametimer.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/sdl/sdlwindow.h"
#include "platform/sound.h"
#include "platform/sysversion.h"
#include "platform/userlocale.h"
#include "scripting/commandtable.h"
#include "scripting/dispatch.h"
#include "scripting/lookup.h"
#include "shell/connect.h"
#include "shell/frameloop.h"
#include "shell/startup.h"
#include "shell/windowevents.h"
#include "state/codepage.h"
#include "state/errors.h"
#include "state/mainvars.h"
#include "state/settings.h"
#include "state/statenames.h"
#include "state/textfile.h"

namespace fs = std::filesystem;

namespace shootframe {

namespace {

// A folder of its own under the system's temporary folder, removed with what it holds.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "shootframe-XXXXXX").string();
    if (ec) pattern = "/tmp/shootframe-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// SDL's video for the run: the X display there is, else SDL's offscreen driver. The window runs
// on X11 unless a video driver is named, and does not open without an X display, so the run names
// the driver itself: X11 where DISPLAY names a server that answers, offscreen where it is not set
// or names none. A driver named by SDL_VIDEODRIVER is left alone. The window then starts the same
// subsystem again, which SDL counts; the name is taken back once the run is over.
class VideoSystem {
 public:
  VideoSystem() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named && *named) {
      up_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    } else {
      const char* display = SDL_getenv("DISPLAY");
      if (display && *display) up_ = startOn("x11");
      if (!up_) up_ = startOn("offscreen");
    }
    if (!up_) error_ = std::string("no video display: ") + SDL_GetError();
  }
  ~VideoSystem() {
    if (up_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (named_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
  const std::string& error() const { return error_; }

 private:
  bool startOn(const char* driver) {
    named_ = true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }

  bool up_ = false;
  bool named_ = false;  // the run named the driver
  std::string error_;
};

// The window mode goes where the engine reads it: config.cfg in the game's user folder, named
// after the title in game.nfo. Without a game.nfo there is nothing to set; start-up says so.
void writescreenmode(const fs::path& program, const fs::path& documents, int screenmode) {
  fs::path nfo = program / "data" / "game.nfo";
  std::error_code ec;
  if (!fs::is_regular_file(nfo, ec)) return;
  std::vector<std::string> lines = eng::readtextfile(nfo, eng::localecodepage(plat::userLocale()));
  std::string title = lines.empty() ? std::string() : eng::foldertitle(lines[0]);
  if (title.empty()) return;
  fs::path user = documents / "Tavrik Games" / title;
  fs::create_directories(user, ec);
  eng::writesetting("config.cfg", user, "Screenmode", std::to_string(screenmode));
}

// The services the program makes, with a fake clock under the frame timer, the null sound
// system and error boxes that are kept instead of shown; connected as long as this lives.
struct Engine {
  explicit Engine(const plat::FixedFolders& f)
      : timer(clock),
        folders(f),
        sound(plat::makeNullSoundSystem(eng::consolesink())),
        archives(plat::makeZipArchives(eng::consolesink(), eng::archivenamefold())),
        video(plat::makeFfmpegVideoPlayer(clock, sound.get())) {
    eng::resetstate();
    eng::connectservices({window, clock, random, timer, *sound, *archives, boxes, folders, lock,
                          writer, video.get(), plat::systemVersion(), plat::userLocale()});
  }
  ~Engine() { eng::disconnectservices(); }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One pass of the program's message loop.
  void frame() {
    eng::pumpwindowevents();
    timer.idle(eng::TimerEvent);
  }
  bool stopped() const {
    const eng::Rruntime& run = eng::state().runtime;
    return run.closeaccepted || run.devicefault;
  }
  // Frames until done() holds, at most maxframes; false when it never held.
  bool rununtil(const std::function<bool()>& done, long long maxframes) {
    for (long long i = 0; i < maxframes; ++i) {
      if (done()) return true;
      if (stopped()) return false;
      frame();
    }
    return done();
  }
  static unsigned long long ticks() { return eng::state().runtime.tickstotal; }
  // Frames until n more ticks have run.
  bool runticks(int n, long long maxframes) {
    unsigned long long until = ticks() + (unsigned long long)(n > 0 ? n : 0);
    return rununtil([until] { return ticks() >= until; }, maxframes);
  }

  plat::FakeClock clock;
  plat::FrameTimer timer;
  plat::SdlWindow window;
  plat::RecordingMessageBoxes boxes;
  plat::FixedFolders folders;
  plat::FileInstanceLock lock;
  plat::AsyncFileWriter writer{plat::systemFiles()};
  plat::SeededRandom random;
  std::unique_ptr<plat::SoundSystem> sound;
  std::unique_ptr<plat::Archives> archives;
  std::unique_ptr<plat::VideoPlayer> video;
};

bool inplay() { return eng::state().gamestate == eng::kIngame; }

bool loadingshown() {
  const std::string& s = eng::state().gamestate;
  return s != eng::kPrepreloading && s != eng::kPreloading;
}

// What a run has to say when it ends without a picture: its boxes, and why it stopped.
std::string whystopped(const Engine& e, const std::string& what) {
  const eng::Rruntime& run = eng::state().runtime;
  std::string why = what;
  if (run.devicefault)
    why += " (the graphics device could not start)";
  else if (run.closeaccepted)
    why += " (the game closed its window)";
  for (const auto& box : e.boxes.boxes) why += "; " + box.caption + ": " + box.text;
  return why;
}

void takepicture(Shot& shot) {
  plat::Canvas* canvas = plat::services().canvas;
  if (!canvas) {
    shot.error = "the window has no canvas";
    return;
  }
  std::array<int, 2> size = canvas->screenSize();
  shot.pixels = canvas->readPixels(-1);
  if (shot.pixels.size() != size_t(size[0]) * size_t(size[1]) || shot.pixels.empty()) {
    shot.pixels.clear();
    shot.error = "the window's picture could not be read back";
    return;
  }
  for (uint32_t& p : shot.pixels) p |= 0xFF000000u;
  shot.width = size[0];
  shot.height = size[1];
  shot.ok = true;
}

void runandshoot(const Options& o, Engine& e, Shot& shot) {
  eng::startupresult start = eng::FormCreate();
  if (start.outcome != eng::startupoutcome::run) {
    shot.error = whystopped(e, "the game did not start from " + (o.program / "data").string());
    return;
  }
  if (!e.window.open(start.window)) {
    shot.error = "the window did not open: " + e.window.error();
    return;
  }
  const long long maxframes = o.maxstartframes;
  if (o.loadingscreen) {
    if (!e.rununtil(loadingshown, maxframes)) {
      shot.error = whystopped(e, "the loading picture never faded in");
      return;
    }
  } else {
    if (!e.rununtil(inplay, maxframes)) {
      shot.error = whystopped(
          e, "the game did not reach play (it stands in '" + eng::state().gamestate + "')");
      return;
    }
    if (!o.room.empty() || !o.command.empty() || !o.keys.empty()) {
      // The start cutscene usually loads a room of its own: the one asked for comes after it.
      // Frames run at twice the tick rate, hence the bound in frames.
      e.rununtil([] { return !eng::state().cutmode.incutscene; }, 2LL * o.maxcutsceneticks);
      if (!o.room.empty() && eng::findcommand("loadroom")) {
        eng::docommand("loadroom(" + o.room + ")");
        // The player goes along, or the tick would follow her back to the room she is in.
        eng::Engine& st = eng::state();
        if (const int32_t p = eng::roomcharindex(st.playername); p > 0)
          st.roomchars[p].iswhere = o.room;
      }
      if (!o.command.empty()) eng::docommand(o.command);
      for (int key : o.keys) {
        eng::keydown(key);
        eng::keyup(key);
      }
    }
  }
  // Frames run at most twice the tick rate; a game that stops ticking ends the run too.
  const unsigned long long from = Engine::ticks();
  if (!e.runticks(o.ticks, 4LL * (o.ticks > 0 ? o.ticks : 0) + 8) || e.stopped()) {
    shot.error = whystopped(e, "the game stopped before " + std::to_string(o.ticks) + " ticks");
    return;
  }
  // The window shows the frame built one frame before: two more frames put the frame built
  // after the last tick on the screen (the second may hold one more tick).
  e.frame();
  e.frame();
  shot.counted = Engine::ticks() - from;
  takepicture(shot);
}

}  // namespace

std::string encodepng(int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return {};
  std::vector<gamegen::Rgba> rgba(argb.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    uint32_t p = argb[i];
    rgba[i] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
  }
  return gamegen::makePng(width, height, rgba);
}

Shot shoot(const Options& o) {
  Shot shot;
  try {
    ScratchFolder scratch;
    if (scratch.path().empty()) {
      shot.error = "no temporary folder could be made";
      return shot;
    }
    const fs::path documents = scratch.path() / "documents", temp = scratch.path() / "scratch";
    fs::create_directories(documents);
    fs::create_directories(temp);
    writescreenmode(o.program, documents, o.screenmode);
    VideoSystem video;
    if (!video.error().empty()) {
      shot.error = video.error();
      return shot;
    }
    {
      Engine e(plat::FixedFolders(o.program, documents, temp));
      runandshoot(o, e, shot);
      shot.gamestate = eng::state().gamestate;
      shot.ticks = eng::state().runtime.tickstotal;
      for (const auto& box : e.boxes.boxes) shot.messages.push_back(box.caption + ": " + box.text);
      shot.console = eng::state().konsole.liste;
    }
    if (shot.ok && !o.output.empty()) {
      std::ofstream out(o.output, std::ios::binary | std::ios::trunc);
      const std::string png = encodepng(shot.width, shot.height, shot.pixels);
      out.write(png.data(), std::streamsize(png.size()));
      out.close();
      if (!out) {
        shot.ok = false;
        shot.error = "could not write " + o.output.string();
      }
    }
  } catch (const std::exception& e) {
    shot.ok = false;
    shot.error = e.what();
  }
  return shot;
}

}  // namespace shootframe
