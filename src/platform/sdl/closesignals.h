// The signals a desktop, a terminal or a user ends a program with, as requests for the game's
// own close, and the close watch that ends the program when the game cannot carry one out.
//
// The close signals are blocked in every thread from the program's first lines, before any
// thread starts (each thread inherits the mask), and only the watch's thread takes them, with
// sigtimedwait: no thread is interrupted by one, and none is lost on a main thread that waits in
// the system. The watch marks each for the main thread, whose window reports it as a close
// request (EventKind::closeRequested); the game's close decision takes it from there.
//
// The watch ends the program itself, with no code of the game's and without touching the main
// thread or its data (endWithoutClose), when
// - a close request is due (its close has not begun) and the main thread has not moved on (no
//   frame, no loader step) for the grace time: it waits on a display, an error box or a full
//   stderr pipe, or runs one tick that long. A slow load that moves on closes once the game
//   plays;
// - a second close signal comes, a second or more after the first (a person asking again; the
//   login manager ends a session's processes with SIGTERM and SIGHUP at once, one request): at
//   once;
// - the game's close began twice the grace time ago and the program still runs: with the status
//   that close would have ended it with (1 for a lost display).
#pragma once

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/closewatch.h"
#include "platform/files/asyncfilewriter.h"

namespace plat {

// Called first thing, before any thread starts: each of these signals asks for the close from
// now on. One the program was started with ignored (nohup's SIGHUP, a background job's SIGINT)
// stays ignored, and is left out. A child process (SDL's error box, the bus launcher) starts with
// them let through again and is killed when the program ends, however it ends.
void takeCloseSignals(std::initializer_list<int> signals);

// These signals are ignored from now on (unless the program handles one already).
void ignoreSignals(std::initializer_list<int> signals);

// Whether a close signal came since the last call; several before one call are one request.
// The main thread's.
bool takeCloseSignal();

// How long a close request waits for a main thread that does not move on.
inline constexpr std::chrono::milliseconds kCloseGrace{3000};

// How long after the first close signal another one is a request of its own (it ends the
// program at once); one that comes sooner is the same request.
inline constexpr std::chrono::milliseconds kSecondRequestAfter{1000};

// How long an end without the close takes at most, all of it: the writes handed to the file
// writer, the removals and the line on stderr, any of which a disk that stalls may hold. The
// program ends then, whatever still waits.
inline constexpr std::chrono::milliseconds kEndLimit{2000};

// The file writer's counts an end without the close waits on (AsyncFileWriter's progress).
WriterProgress& writerProgress();

class ProcessCloseWatch final : public CloseWatch {
 public:
  // Made once, on the main thread, after takeCloseSignals; kept until the program ends. Throws
  // std::system_error when the system makes none of its threads (a limit on threads or on
  // memory reached): the program cannot start then.
  explicit ProcessCloseWatch(std::chrono::milliseconds grace = kCloseGrace);
  // The watch's thread ends (unless it is ending the program).
  ~ProcessCloseWatch() override;
  ProcessCloseWatch(const ProcessCloseWatch&) = delete;
  ProcessCloseWatch& operator=(const ProcessCloseWatch&) = delete;

  void moved() override;
  void closeBegins(CloseFor why) override;
  void leaves(const std::filesystem::path& games, const std::string& title,
              const std::filesystem::path& scratch) override;
  bool takeLeftovers() override;
  void leftoversRemoved() override;
  void waitIfEnding() override;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

// The program's end without the game's close, from any thread and from a crash handler (only
// atomics and system calls): the file writer's thread finishes what was handed to it; the
// running marker goes unless another game holds its lock, and the scratch folder with everything
// in it; one line on stderr, written so that it cannot block on a pipe ("The game ends: " and
// why); SDL's error box goes with the program (takeCloseSignals); then the program ends with
// `status`, running no exit handler. When the game's close took the marker and the scratch
// folder (CloseWatch::takeLeftovers), the end removes neither and waits for the close to have
// removed them (CloseWatch::leftoversRemoved), so that it does not cut that removal off half-way.
// The removals and the line run on threads of their own, started with the watch, each step on
// its own (a disk that stalls holds only the step on it); the caller only waits, on nothing but
// atomics and the clock, and ends the program once all is done or kEndLimit has passed. What was
// not given (leaves) stays. A second caller waits for the first, which ends the program. Without
// a watch made, the caller takes the steps itself.
[[noreturn]] void endWithoutClose(const char* why, int status);

// The steps of an end without the close that may wait on a disk, each on a thread of its own,
// named as the comments say.
enum class EndStep {
  marker,   // "end marker": the lock check over the games folder and the running marker
  scratch,  // "end scratch": the walk of the scratch folder
  line,     // "end line": the line on stderr
};

// For tests: called on a step's thread just before it takes the step (one held there stands
// for a disk that stalls under it); null for none. Set before the end begins.
void beforeEndSteps(void (*hook)(EndStep));

}  // namespace plat
