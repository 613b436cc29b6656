#include "support/headless.h"

#include <cmath>

#include "platform/registry.h"
#include "platform/userlocale.h"
#include "shell/connect.h"
#include "shell/frameloop.h"
#include "shell/windowevents.h"
#include "state/konsole.h"

namespace testing_support {

HeadlessEngine::HeadlessEngine(const HeadlessOptions& o)
    : timer(clock),
      window(o.desktop),
      folders(o.program, o.documents, o.temp),
      random(o.seed),
      sound(plat::makeNullSoundSystem(eng::consolesink())),
      archives(eng::makegamearchives()) {
  eng::resetstate();
  eng::connectservices(
      {window, clock, random, timer, *sound, *archives, boxes, folders, lock, nullptr, "0.0",
       plat::userLocale()});
  start = eng::FormCreate();
  if (!started() || !window.open(start.window)) return;
}

HeadlessEngine::~HeadlessEngine() {
  eng::disconnectservices();  // nothing may point at this driver's members any more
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
  return dynamic_cast<plat::RecordingCanvas*>(plat::services().canvas);
}

const std::vector<std::string>& HeadlessEngine::console() { return eng::state().konsole.liste; }

unsigned long long HeadlessEngine::tickstotal() const { return eng::state().runtime.tickstotal; }

bool HeadlessEngine::closed() const { return eng::state().runtime.closeaccepted; }

}  // namespace testing_support
