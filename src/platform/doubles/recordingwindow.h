// A window that only records, for tests and the headless driver: a set desktop size, the setup
// it was opened with, injected events. Its canvas is a recording canvas of the client size unless
// a test hands in another maker.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window.h"

namespace plat {

class RecordingWindow : public Window {
 public:
  using CanvasMaker = std::function<std::unique_ptr<Canvas>(std::string& error)>;

  explicit RecordingWindow(Size desktop = {1920, 1080});
  ~RecordingWindow() override;
  Size desktopSize() override { return desktop_; }
  bool open(const WindowSetup& setup) override;
  bool isOpen() const override { return open_; }
  void setCaption(const std::string& caption) override { captions.push_back(caption); }
  Size clientSize() const override;
  bool pollEvent(WindowEvent& event) override;
  void warpMouse(int x, int y) override;
  void close() override;
  const std::string& error() const override { return error_; }
  Canvas* openCanvas(bool vsync, const LogFn& log, std::string& error) override;
  void closeCanvas() override;
  Canvas* canvas() const { return canvas_.get(); }

  void inject(const WindowEvent& e) { pending.push_back(e); }

  std::vector<WindowSetup> opened;
  std::vector<std::string> captions;
  std::vector<std::pair<int, int>> warps;  // every warpMouse while open, in client pixels
  std::deque<WindowEvent> pending;
  bool failOpen = false;
  CanvasMaker canvasmaker;

 private:
  Size desktop_;
  std::unique_ptr<Canvas> canvas_;
  bool open_ = false;
  std::string error_;
};

}  // namespace plat
