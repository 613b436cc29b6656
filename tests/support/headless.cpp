/*
 * Runs the engine without a screen. The constructor builds the fake and real services, resets the
 * state, connects the services and runs start-up. frame runs one loop pass and destroys the form
 * once the loop ends. rununtil, ticks and rununtiltraced repeat frames until a predicate holds.
 * The input helpers keep track of the pointer's position and the buttons held, so each injected
 * mouse event carries the position and modifier bits a real window would report.
 */
#include "support/headless.h"

#include <cmath>
#include <tuple>

#include "platform/archives/ziparchives.h"
#include "platform/registry.h"
#include "platform/userlocale.h"
#include "shell/connect.h"
#include "shell/frameloop.h"
#include "shell/shutdown.h"
#include "shell/windowevents.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/utf8.h"
#include "state/viewmapping.h"

namespace testing_support {

// Members are built in their declaration order, so the clock exists before the timer, and the
// sound system before the video player that is made on it.
HeadlessEngine::HeadlessEngine(const HeadlessOptions& o)
    : timer(clock),
      window(o.desktop),
      folders(o.program, o.documents, o.temp),
      writer(o.writerfiles ? *o.writerfiles : plat::systemFiles()),
      random(o.seed),
      sound(o.sound ? o.sound(eng::consolesink()) : plat::makeNullSoundSystem(eng::consolesink())),
      archives(plat::makeZipArchives(eng::consolesink(), eng::archivenamefold())),
      video(o.video ? o.video(clock, *sound) : nullptr) {
  // The state is reset before the services are connected and start-up runs, so nothing from an
  // earlier engine in this process carries over.
  eng::resetstate();
  eng::state().scriptrun.tracing = o.tracing;
  eng::connectservices({window, clock, random, timer, *sound, *archives, boxes, folders, lock,
                        writer, video.get(), "0.0", plat::userLocale(), o.closewatch});
  start = eng::FormCreate();
  if (!started() || !window.open(start.window)) return;
}

HeadlessEngine::~HeadlessEngine() {
  eng::disconnectservices();  // nothing may point at this driver's members any more
}

void HeadlessEngine::frame() {
  if (!started() || destroyed_) return;
  // The pass returns true while the loop goes on. False means it has ended and the form must be
  // destroyed, once.
  if (eng::messagelooppass(timer)) return;
  // The loop has ended, as the program's does: the window is destroyed.
  eng::FormDestroy();
  destroyed_ = true;
}

void HeadlessEngine::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void HeadlessEngine::ticks(int n) {
  // The target is fixed now. With 40 ticks run, ticks(5) runs frames until the total reaches 45.
  unsigned long long until = tickstotal() + (unsigned long long)(n);
  rununtil([&] { return tickstotal() >= until; });
}

bool HeadlessEngine::rununtil(const std::function<bool()>& done, int maxframes) {
  // done() is checked before each frame, so a condition that already holds costs no frame. The
  // final check covers the last frame and the case where start-up never ran.
  for (int i = 0; i < maxframes && started(); ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

namespace {

// A command as the trace holds it matches a whole command to the letter, or a command name
// alone whatever its case.
bool matches(const std::string& traced, std::string_view wanted) {
  // A wanted text with a parenthesis must match exactly. Otherwise the traced name before "(" is
  // trimmed and compared without case, so "SetNum (score;5)" matches "setnum".
  if (wanted.find('(') != std::string_view::npos) return traced == wanted;
  std::string_view name = std::string_view(traced).substr(0, traced.find('('));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return eng::lowercase(name) == eng::lowercase(wanted);
}

}  // namespace

bool HeadlessEngine::rununtiltraced(std::string_view command, int maxframes) {
  eng::Rscriptrun& run = eng::state().scriptrun;
  run.tracing = true;
  // seen is shared with the predicate and moves past each entry it checks, so every trace entry is
  // looked at once across all frames.
  std::size_t seen = run.trace.size();
  return rununtil(
      [&] {
        const auto& trace = eng::state().scriptrun.trace;
        for (; seen < trace.size(); ++seen)
          if (matches(trace[seen].command, command)) return true;
        return false;
      },
      maxframes);
}

void HeadlessEngine::inject(const plat::WindowEvent& event) {
  using plat::EventKind;
  if (event.kind == EventKind::mouseMove || event.kind == EventKind::mouseDown ||
      event.kind == EventKind::mouseUp) {
    // Reading the pointer first takes in any pending warps, so a later read cannot let an older
    // warp override this newer move.
    pointer();  // a warp before this event is overtaken by it
    pointer_ = std::pair{event.x, event.y};
  }
  window.inject(event);
}

std::optional<std::pair<int, int>> HeadlessEngine::towindow(eng::point at) const {
  std::optional<eng::point> w = eng::gametowindow(at);
  if (!w) return std::nullopt;
  return std::pair{w->X, w->Y};
}

std::optional<std::pair<int, int>> HeadlessEngine::pointer() {
  // A larger warp count means the engine asked for a warp since the last read, and its last target
  // wins.
  if (window.warps.size() > warpsseen_) {
    warpsseen_ = window.warps.size();
    pointer_ = window.warps.back();
  }
  return pointer_;
}

bool HeadlessEngine::moveto(eng::point at, unsigned shift) {
  std::optional<std::pair<int, int>> w = towindow(at);
  if (!w) return false;
  // When the pointer is already there no move is injected, so press and release add only their
  // button events.
  if (pointer() == w) return true;
  plat::WindowEvent e;
  e.kind = plat::EventKind::mouseMove;
  e.shift = shift | buttonsheld_;
  std::tie(e.x, e.y) = *w;
  inject(e);
  return true;
}

bool HeadlessEngine::button(eng::point at, MouseButton b, unsigned shift, plat::EventKind kind) {
  if (!moveto(at, shift)) return false;
  const bool left = b == MouseButton::left;
  const unsigned bit = left ? plat::shiftLeft : plat::shiftRight;
  // The window reports the buttons held once the event has happened: a press with its own
  // button, a release without it.
  if (kind == plat::EventKind::mouseDown)
    buttonsheld_ |= bit;
  else
    buttonsheld_ &= ~bit;
  plat::WindowEvent e;
  e.kind = kind;
  e.button = left ? "mbleft" : "mbright";
  e.shift = shift | buttonsheld_;
  // moveto has just set pointer_, either by finding it already there or by injecting a move, so it
  // holds a value here.
  std::tie(e.x, e.y) = *pointer_;
  inject(e);
  return true;
}

bool HeadlessEngine::press(eng::point at, MouseButton b, unsigned shift) {
  return button(at, b, shift, plat::EventKind::mouseDown);
}

bool HeadlessEngine::release(eng::point at, MouseButton b, unsigned shift) {
  return button(at, b, shift, plat::EventKind::mouseUp);
}

bool HeadlessEngine::click(eng::point at, MouseButton b, unsigned shift) {
  // The release goes in only when the press did, that is, when the window had a layout.
  return press(at, b, shift) && release(at, b, shift);
}

void HeadlessEngine::keydown(int key) {
  plat::WindowEvent e;
  e.kind = plat::EventKind::keyDown;
  e.key = key;
  inject(e);
  if (key == 8 || key == 13 || key == 27) type(std::string(1, char(key)));
}

void HeadlessEngine::keyup(int key) {
  plat::WindowEvent e;
  e.kind = plat::EventKind::keyUp;
  e.key = key;
  inject(e);
}

void HeadlessEngine::presskey(int key) {
  keydown(key);
  keyup(key);
}

void HeadlessEngine::type(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    plat::WindowEvent e;
    e.kind = plat::EventKind::character;
    // utf8next moves pos past one code point, so each pass of the loop injects one character.
    e.character = eng::utf8next(utf8, pos);
    inject(e);
  }
}

eng::Engine& HeadlessEngine::st() { return eng::state(); }

plat::RecordingCanvas* HeadlessEngine::canvas() {
  // The cast gives null when the registry holds no canvas or a canvas of another kind.
  return dynamic_cast<plat::RecordingCanvas*>(plat::services().canvas);
}

const std::vector<std::string>& HeadlessEngine::console() { return eng::state().konsole.liste; }

unsigned long long HeadlessEngine::tickstotal() const { return eng::state().runtime.tickstotal; }

bool HeadlessEngine::closed() const { return eng::state().runtime.closeaccepted; }

}  // namespace testing_support
