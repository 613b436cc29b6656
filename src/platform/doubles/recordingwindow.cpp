/*
 * Stands in for a window. open() appends its setup to a list, the client size follows the last
 * setup, and events come from a queue that tests fill. The canvas is made once on demand and
 * dropped by close() or closeCanvas().
 */
#include "platform/doubles/recordingwindow.h"

#include "platform/doubles/canvasrecord.h"

namespace plat {

RecordingWindow::RecordingWindow(Size desktop) : desktop_(desktop) {}

RecordingWindow::~RecordingWindow() = default;

void RecordingWindow::close() {
  canvas_.reset();
  open_ = false;
}

Canvas* RecordingWindow::openCanvas(bool, const LogFn& log, std::string& error) {
  // Repeated calls return the same canvas, and vsync is ignored.
  if (canvas_) return canvas_.get();
  if (canvasmaker) {
    // A test's maker may return null and write the reason into error, and that null is passed on.
    canvas_ = canvasmaker(error);
  } else {
    Size client = clientSize();
    canvas_ =
        std::make_unique<RecordingCanvas>(log, std::array<int, 2>{client.width, client.height});
  }
  return canvas_.get();
}

void RecordingWindow::closeCanvas() { canvas_.reset(); }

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
  // A fullscreen setup takes the desktop size, 1920 by 1080 by default, whatever width and height
  // it asked for.
  return s.fullscreen ? desktop_ : Size{s.width, s.height};
}

bool RecordingWindow::pollEvent(WindowEvent& event) {
  if (pending.empty()) return false;
  event = pending.front();
  pending.pop_front();
  return true;
}

// As a real window does, the warp comes back as a mouse move with no button held.
void RecordingWindow::warpMouse(int x, int y) {
  if (!open_) return;
  warps.emplace_back(x, y);
  WindowEvent move;
  move.kind = EventKind::mouseMove;
  move.x = x;
  move.y = y;
  pending.push_back(move);
}

}  // namespace plat
