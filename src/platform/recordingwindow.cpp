/*
 * Records opened setups, queued events and mouse warps in place of a real window.
 */
#include "platform/window.h"

namespace plat {

bool RecordingWindow::open(const WindowSetup& setup) {
  if (failOpen) {
    error_ = "the window could not be opened";
    return false;
  }
  opened.push_back(setup);
  open_ = true;
  return true;
}

Size RecordingWindow::clientSize() const {
  if (opened.empty()) return {};
  const WindowSetup& s = opened.back();
  // The size follows the latest setup: the desktop size when it is fullscreen.
  return s.fullscreen ? desktop_ : Size{s.width, s.height};
}

bool RecordingWindow::pollEvent(WindowEvent& event) {
  if (pending.empty()) return false;
  event = pending.front();
  pending.pop_front();
  return true;
}

void RecordingWindow::warpMouse(int x, int y) {
  // Warps are recorded only after a successful open.
  if (open_) warps.emplace_back(x, y);
}

}  // namespace plat
