// Program entry: the real platform services, connected; start-up; then the window, whose canvas
// the first frame makes, and the frame loop until the window closes.
#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>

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

int run(plat::ProcessCloseWatch& watch) {
  plat::SystemFolders folders;
  plat::FileInstanceLock lock;
  // Counts its way where the close watch sees it, so that an end without the close lets the
  // writes handed to it finish.
  plat::AsyncFileWriter writer(plat::systemFiles(), &plat::writerProgress());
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
                        writer, video.get(), plat::systemVersion(), plat::userLocale(), &watch});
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
  plat::ProcessCloseWatch watch;
  return run(watch);
}
