#include "shell/windowevents.h"

#include "input/keyboard.h"
#include "input/mouse.h"
#include "state/closing.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "platform/registry.h"

namespace eng {

namespace {

// The key table has slots 0..255; a code outside never reaches it.
bool keycode(int32_t key) { return key >= 0 && key <= 255; }

void passon(const plat::WindowEvent& e) {
  using plat::EventKind;
  switch (e.kind) {
    case EventKind::keyDown:
      FormKeyDown(e.key);
      break;
    case EventKind::keyUp:
      FormKeyUp(e.key);
      break;
    case EventKind::character:
      FormKeyPress(e.character);
      break;
    case EventKind::mouseDown:
      FormMouseDown(e.button, e.shift, e.x, e.y);
      break;
    case EventKind::mouseUp:
      FormMouseUp(e.button, e.shift, e.x, e.y);
      break;
    case EventKind::mouseMove:
      FormMouseMove(e.shift, e.x, e.y);
      break;
    case EventKind::wheelUp:
      FormMouseWheelUp();
      break;
    case EventKind::wheelDown:
      FormMouseWheelDown();
      break;
    case EventKind::closeRequested:
      requestclose();
      break;
  }
}

}  // namespace

void FormKeyDown(int32_t key) {
  if (keycode(key)) keydown(key);
}

// The character goes to the game only; nothing else types it.
void FormKeyPress(char32_t character) { keypress(character); }

void FormKeyUp(int32_t key) {
  if (keycode(key)) keyup(key);
}

void FormMouseDown(const std::string& button, uint32_t shift, int32_t x, int32_t y) {
  mousedown(button, shift, x, y);
}

void FormMouseMove(uint32_t shift, int32_t x, int32_t y) { mousemove(shift, x, y); }

void FormMouseUp(const std::string& button, uint32_t shift, int32_t x, int32_t y) {
  mouseup(button, shift, x, y);
}

void FormMouseWheelDown() { wheeldown(); }

void FormMouseWheelUp() { wheelup(); }

// Sound, video, lists, the running marker and the lock are released by the message loop once
// the handler that asked has returned (shell/shutdown.h).
bool FormClose() { return askclose(); }

// A close refused while the game loads is kept, not dropped: the loop carries it out once the
// game plays.
void requestclose() {
  if (!FormClose()) state().runtime.closewaiting = true;
}

void closeifwaiting() {
  Rruntime& run = state().runtime;
  if (run.closewaiting && !run.closeaccepted && FormClose()) run.closewaiting = false;
}

void dispatchwindowevent(const plat::WindowEvent& event) {
  try {
    passon(event);
  } catch (const EngineError& e) {
    syslog(std::string("Input: ") + e.what());
  }
}

// Once a close is accepted no further event is passed on: the window is going.
void pumpwindowevents() {
  Rruntime& svc = state().runtime;
  while (!svc.heldevents.empty() && !svc.closeaccepted) {
    plat::WindowEvent e = std::move(svc.heldevents.front());
    svc.heldevents.pop_front();
    dispatchwindowevent(e);
  }
  plat::WindowEvent e;
  while (!svc.closeaccepted && plat::services().window && plat::services().window->pollEvent(e))
    dispatchwindowevent(e);
}

void holdwindowevents() {
  Rruntime& svc = state().runtime;
  plat::WindowEvent e;
  while (plat::services().window && plat::services().window->pollEvent(e))
    svc.heldevents.push_back(e);
}

}  // namespace eng
