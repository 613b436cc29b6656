// The headless driver: the engine on a given set of folders, with a fake clock, a seeded random
// source, a recording window with its recording canvas, the null sound system and the real
// archives, connected exactly as the program connects its own. Tests and benchmarks run frames and ticks, inject window
// events and look at the state, the console and every canvas call.
//
// Time: each frame is one pass of the frame timer; the timer's sleep moves the fake clock, so
// frames take 10 ms (at most 100 a second) and a tick comes every 20 ms, 50 a simulated second.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/canvasrecord.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/frametimer.h"
#include "platform/instancelock.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/startup.h"
#include "state/mainvars.h"

namespace testing_support {

struct HeadlessOptions {
  std::filesystem::path program;    // the folder that holds data/
  std::filesystem::path documents;  // the user's documents folder
  std::filesystem::path temp;       // the root of the scratch folders
  plat::Size desktop{1920, 1080};
  uint64_t seed = 1;
};

class HeadlessEngine {
 public:
  // A fresh engine state and services, then start-up on the folders. Whether the game runs is
  // in `start`; frames before a successful start do nothing.
  explicit HeadlessEngine(const HeadlessOptions& options);
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  bool started() const { return start.outcome == eng::startupoutcome::run; }

  // One pass of the loop: pending window events, then one frame with its due ticks.
  void frame();
  void frames(int n);
  // Frames until n more ticks have run.
  void ticks(int n);
  // Frames until done() holds, at most maxframes; true when it held.
  bool rununtil(const std::function<bool()>& done, int maxframes = 100000);

  // A raw window event, passed on at the next frame.
  void inject(const plat::WindowEvent& event) { window.inject(event); }

  eng::Engine& st();
  // The canvas of the device: null before the first frame and with a canvas of another kind.
  plat::RecordingCanvas* canvas();
  const std::vector<std::string>& console();
  // Ticks run since the engine was made.
  unsigned long long tickstotal() const;
  // The window was asked to close and the close was accepted.
  bool closed() const;

  eng::startupresult start;
  plat::FakeClock clock;
  plat::FrameTimer timer;
  plat::RecordingWindow window;
  plat::RecordingMessageBoxes boxes;
  plat::FixedFolders folders;
  plat::FileInstanceLock lock;
  plat::SeededRandom random;
  std::unique_ptr<plat::SoundSystem> sound;
  std::unique_ptr<plat::Archives> archives;
};

}  // namespace testing_support
