// Program entry: the real platform services, connected; start-up; then the window, whose canvas
// the first frame makes, and the frame loop until the window closes.
#include <signal.h>

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "platform/archives/ziparchives.h"
#include "platform/clock/systemclock.h"
#include "platform/ffmpeg/ffmpegvideo.h"
#include "platform/files.h"
#include "platform/files/asyncfilewriter.h"
#include "platform/files/fileinstancelock.h"
#include "platform/files/systemfolders.h"
#include "platform/frametimer.h"
#include "platform/openal/openalsound.h"
#include "platform/random.h"
#include "platform/sdl/closesignals.h"
#include "platform/sdl/messageboxes.h"
#include "platform/sdl/sdlwindow.h"
#include "platform/sysversion.h"
#include "platform/userlocale.h"
#include "shell/connect.h"
#include "shell/frameloop.h"
#include "shell/shutdown.h"
#include "shell/startup.h"

namespace {

// The message loop until the window closes; then the window is destroyed.
void runloop(plat::FrameTimer& timer) {
  while (eng::messagelooppass(timer)) {
  }
  eng::FormDestroy();
}

// Makes what runs a thread of its own from the program's start: false, after the line every
// failure to start has on stderr, when the system makes no more threads (its limit on threads
// or on memory is reached). The caller ends the program with status 1, as for any such failure.
template <typename Make>
bool madewithitsthread(Make make) {
  try {
    make();
    return true;
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "The game cannot start: it cannot make a thread (%s)\n", e.what());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "The game cannot start: it cannot make a thread (out of memory)\n");
  }
  return false;
}

int run(plat::ProcessCloseWatch& watch) {
  plat::SystemFolders folders;
  plat::FileInstanceLock lock;
  // Declared right after the lock, so that it goes just before it: an end without the close that
  // is under way then (it may still be removing the running marker and the scratch folder) ends
  // the program itself, within its limit, and the lock stays held until it has, so that no copy
  // of the game started meanwhile has its files removed by that end.
  struct tilltheend {
    plat::ProcessCloseWatch& watch;
    ~tilltheend() { watch.waitIfEnding(); }
  } heldtilltheend{watch};
  // Counts its way where the close watch sees it, so that an end without the close lets the
  // writes handed to it finish.
  std::optional<plat::AsyncFileWriter> writer;
  if (!madewithitsthread([&] { writer.emplace(plat::systemFiles(), &plat::writerProgress()); }))
    return 1;
  plat::SdlMessageBoxes boxes;
  plat::SystemClock clock;
  plat::SeededRandom random;
  plat::SdlWindow window;
  plat::FrameTimer timer(clock);
  std::unique_ptr<plat::SoundSystem> sound = plat::makeSoundSystem(eng::consolesink());
  std::unique_ptr<plat::Archives> archives =
      plat::makeZipArchives(eng::consolesink(), eng::archivenamefold());
  std::unique_ptr<plat::VideoPlayer> video = plat::makeFfmpegVideoPlayer(clock, sound.get());
  eng::connectservices({window, clock, random, timer, *sound, *archives, boxes, folders, lock,
                        *writer, video.get(), plat::systemVersion(), plat::userLocale(), &watch});
  // Declared after the services, so the registry forgets them before they go.
  struct disconnect {
    ~disconnect() { eng::disconnectservices(); }
  } connected;
  // A display or window that goes from under the game still takes the game's close, from the
  // moment the display is first connected.
  window.onLost(eng::closewithoutwindow);
  // Before anything of the game's is made: without a display nobody would see the game, or
  // could close it.
  if (!window.connectDisplay()) {
    std::fprintf(stderr, "The game cannot start: %s\n", window.error().c_str());
    return 1;
  }

  eng::startupresult start = eng::FormCreate();
  switch (start.outcome) {
    case eng::startupoutcome::quietend:
    case eng::startupoutcome::secondcopy:
      return 0;
    case eng::startupoutcome::terminate:
      return 1;
    case eng::startupoutcome::run:
      break;
  }
  if (!window.open(start.window)) {
    boxes.showError("Fehler", window.error());
    return 1;
  }
  runloop(timer);
  return 0;
}

}  // namespace

int main() {
  // From the first moment, before any thread starts, no signal a desktop or a terminal ends a
  // program with ends this one by its default action, with the running marker left and the
  // values the game asked to keep lost: a user's Ctrl+C, a SIGTERM and the terminal closing
  // (SIGHUP) ask for the game's close, taken by the close watch's thread alone; one asked while
  // the game loads is carried out once it plays. SIGPIPE is turned off: a write to an X server
  // that has gone then fails, and the close for a lost display runs.
  plat::takeCloseSignals({SIGTERM, SIGINT, SIGHUP});
  plat::ignoreSignals({SIGPIPE});
  // A close request the game cannot carry out within a few seconds ends the program all the same.
  std::optional<plat::ProcessCloseWatch> watch;
  if (!madewithitsthread([&] { watch.emplace(); })) return 1;
  return run(*watch);
}
