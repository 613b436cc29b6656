// The headless driver: the engine on a given set of folders, with a fake clock, a seeded random
// source, a recording window with its recording canvas, the null sound system (or, where the
// test asks for it, the program's own), the real archives, instance lock and file writer and,
// where the test asks for it, the program's own video player, connected exactly as the program
// connects its own. The driver lies outside src/, so it may make the real backends
// (platform/archives, platform/files, platform/ffmpeg, platform/openal) that the engine only
// reaches through the registry. Tests and benchmarks run frames and ticks, inject window events
// and look at the state, the console and every canvas call.
//
// Time: each frame is one pass of the frame timer; the timer's sleep moves the fake clock, so
// frames take 10 ms (at most 100 a second) and a tick comes every 20 ms, 50 a simulated second.
//
// Input: the helpers inject the window events a player's mouse and keyboard would give, in the
// order the window gives them; they travel the program's own path at the next frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/archive.h"
#include "platform/clock.h"
#include "platform/closewatch.h"
#include "platform/doubles/canvasrecord.h"
#include "platform/doubles/fakeclock.h"
#include "platform/doubles/fixedfolders.h"
#include "platform/doubles/recordingmessageboxes.h"
#include "platform/doubles/recordingwindow.h"
#include "platform/ffmpeg/ffmpegvideo.h"
#include "platform/files.h"
#include "platform/files/asyncfilewriter.h"
#include "platform/files/fileinstancelock.h"
#include "platform/frametimer.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/video.h"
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
  // The interpreter's command trace, from start-up on: whole-game tests wait for commands and
  // read what ran; a benchmark turns it off to measure play.
  bool tracing = true;
  // The video player, made on the driver's clock and sound system: none (videos are refused
  // with a console line) unless the test asks for one, e.g. `ffmpegvideo` below, the program's
  // own. Only a program that names the real player links FFmpeg's libraries, whose loading
  // costs more than most tests take.
  std::function<std::unique_ptr<plat::VideoPlayer>(const plat::Clock&, plat::SoundSystem&)> video;
  // The sound system, made on the console's sink: the null one (every handle's state, no
  // sound and no files held) unless the test asks for another, e.g. `plat::makeSoundSystem`,
  // the program's own on OpenAL.
  std::function<std::unique_ptr<plat::SoundSystem>(plat::LogFn)> sound;
  // The file service the writer replaces files through (a test's slow disk); none: the machine's.
  plat::Files* writerfiles = nullptr;
  // The close watch the engine tells of its frames, its close and its leftovers; none: nothing
  // watches it, as in most tests.
  plat::CloseWatch* closewatch = nullptr;
};

// The program's own video player on FFmpeg, for HeadlessOptions::video. Inline, so that only a
// test program that names it links the player and FFmpeg's libraries.
inline std::unique_ptr<plat::VideoPlayer> ffmpegvideo(const plat::Clock& clock,
                                                      plat::SoundSystem& sound) {
  return plat::makeFfmpegVideoPlayer(clock, &sound);
}

enum class MouseButton { left, right };

class HeadlessEngine {
 public:
  // A fresh engine state and services, then start-up on the folders. Whether the game runs is
  // in `start`; frames before a successful start do nothing.
  explicit HeadlessEngine(const HeadlessOptions& options);
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  bool started() const { return start.outcome == eng::startupoutcome::run; }

  // One pass of the loop: pending window events, then one frame with its due ticks. Once a
  // close was accepted the pass carries it out and the window is destroyed (the scratch folder
  // removed, the lock released); frames after that do nothing.
  void frame();
  void frames(int n);
  // Frames until n more ticks have run.
  void ticks(int n);
  // Frames until done() holds, at most maxframes; true when it held.
  bool rununtil(const std::function<bool()>& done, int maxframes = 100000);

  // Frames until a command has run (the trace holds it), at most maxframes; true when it ran.
  // Only commands run from this call on count. `command` is either a whole command as the
  // script wrote it ("setnum(score;5)") or a command name alone ("setnum", any case). Turns the
  // trace on when it is off.
  bool rununtiltraced(std::string_view command, int maxframes = 2000);

  // A raw window event, passed on at the next frame. A mouse event also tells the helpers below
  // where the pointer stands.
  void inject(const plat::WindowEvent& event);

  // The mouse at game pixel `at`, mapped through the window layout to the window pixel that
  // shows it. Where the pointer stands elsewhere, it first moves there, as a real mouse reports
  // its way before its button. `shift` holds the keyboard's plat::ShiftBits; the buttons held
  // are added as the window adds them. False, and nothing injected, while there is no layout.
  bool moveto(eng::point at, unsigned shift = 0);
  bool press(eng::point at, MouseButton button = MouseButton::left, unsigned shift = 0);
  bool release(eng::point at, MouseButton button = MouseButton::left, unsigned shift = 0);
  // Press and release at one place.
  bool click(eng::point at, MouseButton button = MouseButton::left, unsigned shift = 0);

  // A key by virtual-key code. Backspace, Enter and Esc also type their characters 8, 13 and 27
  // after the key goes down, as the window delivers them.
  void keydown(int key);
  void keyup(int key);
  // Down and up.
  void presskey(int key);
  // One character event per code point of a UTF-8 text (a malformed byte gives U+FFFD).
  void type(std::string_view utf8);

  eng::Engine& st();
  // The canvas of the device: null before the first frame and with a canvas of another kind.
  plat::RecordingCanvas* canvas();
  const std::vector<std::string>& console();
  // Ticks run since the engine was made.
  unsigned long long tickstotal() const;
  // The window was asked to close and the close was accepted.
  bool closed() const;
  // The loop has ended and the window was destroyed.
  bool destroyed() const { return destroyed_; }

  eng::startupresult start;
  plat::FakeClock clock;
  plat::FrameTimer timer;
  plat::RecordingWindow window;
  plat::RecordingMessageBoxes boxes;
  plat::FixedFolders folders;
  plat::FileInstanceLock lock;
  // The program's own writer, on the machine's files unless the options name others: a test that
  // reads a file the game wrote behind the tick flushes it first.
  plat::AsyncFileWriter writer;
  plat::SeededRandom random;
  std::unique_ptr<plat::SoundSystem> sound;
  std::unique_ptr<plat::Archives> archives;
  std::unique_ptr<plat::VideoPlayer> video;  // HeadlessOptions::video's, on the fake clock

 private:
  // The window pixel that shows a game pixel; none without a layout.
  std::optional<std::pair<int, int>> towindow(eng::point at) const;
  bool button(eng::point at, MouseButton button, unsigned shift, plat::EventKind kind);
  // Where the pointer stands in the window: the last move injected or the last warp the
  // engine asked for, whichever came later.
  std::optional<std::pair<int, int>> pointer();
  std::optional<std::pair<int, int>> pointer_;
  std::size_t warpsseen_ = 0;
  unsigned buttonsheld_ = 0;  // plat::ShiftBits of the buttons held down
  bool destroyed_ = false;
};

}  // namespace testing_support
