// Program entry: start-up with the real platform services, then the window on a black screen
// and its events until it is closed.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/blackscreen.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/instancelock.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "platform/sdlwindow.h"
#include "platform/sound.h"
#include "state/konsole.h"
#include "shell/startup.h"

namespace {

// Until the frame loop runs the game, the window shows black and only listens for its close.
void runwindow(plat::SdlWindow& window) {
  plat::BlackScreen screen(window);
  for (;;) {
    plat::WindowEvent e;
    while (window.pollEvent(e))
      if (e.kind == plat::EventKind::closeRequested) return;
    screen.present();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
  runwindow(window);
  return 0;
}
