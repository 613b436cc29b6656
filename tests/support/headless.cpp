#include "support/headless.h"

#include <cmath>

#include "shell/frameloop.h"
#include "shell/graphicsdevice.h"
#include "shell/windowevents.h"
#include "state/konsole.h"
#include "state/services.h"

namespace testing_support {

HeadlessEngine::HeadlessEngine(const HeadlessOptions& o)
    : timer([this] { return double(clock.monotonicMs()); },
            [this](double ms) { clock.advance(uint64_t(std::llround(ms))); }),
      window(o.desktop),
      folders(o.program, o.documents, o.temp),
      random(o.seed) {
  eng::resetstate();
  eng::resetservices();
  eng::startupservices services{folders, lock, boxes, clock, random, window};
  start = eng::FormCreate(services);
  if (!started() || !window.open(start.window)) return;
  eng::engineservices& svc = eng::services();
  svc.timer = &timer;
  svc.window = &window;
  svc.boxes = &boxes;
  svc.systemversion = "0.0";
  plat::Size client = window.clientSize();
  svc.makecanvas = [client](std::string&) -> std::unique_ptr<plat::Canvas> {
    return std::make_unique<plat::RecordingCanvas>([](const std::string& line) { eng::syslog(line); },
                                                   std::array<int, 2>{client.width, client.height});
  };
}

HeadlessEngine::~HeadlessEngine() {
  eng::asphyredestroy();
  eng::resetservices();  // nothing may point at this driver's members any more
}

void HeadlessEngine::frame() {
  if (!started()) return;
  eng::pumpwindowevents();
  timer.idle(eng::TimerEvent);
}

void HeadlessEngine::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void HeadlessEngine::ticks(int n) {
  unsigned long long until = tickstotal() + (unsigned long long)(n);
  rununtil([&] { return tickstotal() >= until; });
}

bool HeadlessEngine::rununtil(const std::function<bool()>& done, int maxframes) {
  for (int i = 0; i < maxframes && started(); ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

eng::Engine& HeadlessEngine::st() { return eng::state(); }

plat::RecordingCanvas* HeadlessEngine::canvas() {
  return dynamic_cast<plat::RecordingCanvas*>(eng::canvas());
}

const std::vector<std::string>& HeadlessEngine::console() { return eng::state().konsole.liste; }

unsigned long long HeadlessEngine::tickstotal() const { return eng::services().tickstotal; }

bool HeadlessEngine::closed() const { return eng::services().closeaccepted; }

}  // namespace testing_support
