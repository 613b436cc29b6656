// Program entry: start-up with the real platform services, then the window with the canvas on
// it, and the frame loop until the window closes.
#include <memory>
#include <string>

#include "platform/canvassdl.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/frametimer.h"
#include "platform/instancelock.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "platform/sdlwindow.h"
#include "platform/sound.h"
#include "platform/sysversion.h"
#include "shell/frameloop.h"
#include "shell/graphicsdevice.h"
#include "shell/startup.h"
#include "shell/windowevents.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/services.h"

namespace {

// The engine's services on the real window: the SDL canvas (made by the first frame), the
// steady clock's frame timer, SDL's message boxes.
void connectservices(plat::SdlWindow& window, plat::FrameTimer& timer, plat::MessageBoxes& boxes) {
  eng::engineservices& svc = eng::services();
  svc.window = &window;
  svc.timer = &timer;
  svc.boxes = &boxes;
  svc.systemversion = plat::systemVersion();
  svc.makecanvas = [&window](std::string& error) -> std::unique_ptr<plat::Canvas> {
    plat::SdlCanvasOptions options;
    options.vsync = eng::state().vsync;
    return plat::SdlCanvas::create(
        window.sdlWindow(), [](const std::string& line) { eng::syslog(line); }, error, options);
  };
}

// The message loop: the window's events, then one idle pass of the frame timer, until the
// window closes.
void runloop(plat::FrameTimer& timer) {
  const eng::engineservices& svc = eng::services();
  while (!svc.closeaccepted) {
    eng::pumpwindowevents();
    if (svc.closeaccepted) break;
    timer.idle(eng::TimerEvent);
  }
}

}  // namespace

int main() {
  plat::SystemFolders folders;
  plat::FileInstanceLock lock;
  plat::SdlMessageBoxes boxes;
  plat::SystemClock clock;
  plat::SeededRandom random;
  plat::SdlWindow window;
  std::unique_ptr<plat::SoundSystem> sound =
      plat::makeSoundSystem([](const std::string& line) { eng::syslog(line); });
  eng::startupservices services{folders, lock, boxes, clock, random, window, sound.get()};

  eng::startupresult start = eng::FormCreate(services);
  switch (start.outcome) {
    case eng::startupoutcome::quietend:
    case eng::startupoutcome::secondcopy: return 0;
    case eng::startupoutcome::terminate: return 1;
    case eng::startupoutcome::run: break;
  }
  if (!window.open(start.window)) {
    boxes.showError("Fehler", window.error());
    return 1;
  }
  plat::FrameTimer timer(plat::FrameTimer::systemClock, plat::FrameTimer::systemSleep);
  connectservices(window, timer, boxes);
  runloop(timer);
  eng::asphyredestroy();
  eng::resetservices();
  return 0;
}
