// The signals a desktop, a terminal or a user ends a program with, as requests for the game's
// own close. The program entry says which signals ask for the close and which are turned off,
// first thing, so that none of them ends the program by its default action (with the running
// marker left and the writes the game asked for lost) at any moment of its run. A close signal
// only marks the request; the window reports it as a close request (EventKind::closeRequested)
// the next time its events are taken, and the game's close decision takes it from there.
//
// A main thread that cannot get back to its events (it waits on an X server that has stopped
// answering, or on an error box) would never take the request, and only SIGKILL would end the
// program, with the running marker and the scratch folder left. So a close watch (a thread of
// its own) ends such a program itself: a request the main thread has not taken within a few
// seconds, or a second one before it took the first, runs the game's close without the window on
// the watch's thread, with the main thread held where it waits, and the program ends with
// status 0, as after a close.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "platform/closeguard.h"

namespace plat {

// Each of these signals marks a close request from now on. One the program was started with
// ignored (nohup's SIGHUP, a background job's SIGINT) stays ignored.
void closeOnSignals(std::initializer_list<int> signals);

// These signals are ignored from now on (unless the program handles one already).
void ignoreSignals(std::initializer_list<int> signals);

// Whether a close signal came since the last call; several before one call are one request.
// The main thread's: a request taken here is the game's to carry out, not the close watch's.
bool takeCloseSignal();

// Whether a thread of a process waits in the system (for an X server, an error box): off the
// processor, and it used none of it for a fifth of a second; nothing when /proc does not say.
std::optional<bool> threadWaits(int process, int thread);

// ---- One close at a time, for the whole process (platform/closeguard.h)
// Only atomics and system calls: the handlers of X errors and of crashes call these as well.

// How long a thread waits for another's close to let go of the guard: a close that takes longer
// is stuck, and the waiting thread then ends the program itself (status 1, a line on stderr).
inline constexpr int kCloseWaitSeconds = 10;

// Returns once the calling thread holds the close (the calls of one thread nest).
void holdClose();
// The same for the game's close itself: from now on the close watch expects the program to end
// soon, and ends it should it get stuck on the way (its main thread waiting on the display while
// it lets go of the window).
void beginClose();
// Lets go of one holdClose().
void releaseClose();
// Whether the calling thread holds the close: a crash now is a crash inside the close.
bool closeHeldHere();

// The guard the engine's close takes through the registry: beginClose and releaseClose.
class ProcessCloseGuard final : public CloseGuard {
 public:
  void enter() override { beginClose(); }
  void leave() override { releaseClose(); }
};

// ---- The close watch
// The close the watch runs: the game's close without the window. `why` is for its console line.
using UntakenCloseFn = std::function<void(const std::string& why)>;

// How long a close request may wait for the main thread before the watch carries it out.
inline constexpr std::chrono::milliseconds kCloseGrace{3000};

class CloseWatch {
 public:
  // Watches the calling thread, which must be the main thread; made first thing, after
  // closeOnSignals, and kept until the program ends.
  explicit CloseWatch(std::chrono::milliseconds grace = kCloseGrace);
  // The watch's thread ends (unless it is ending the program: then this waits for the end).
  ~CloseWatch();
  CloseWatch(const CloseWatch&) = delete;
  CloseWatch& operator=(const CloseWatch&) = delete;

  // The close to run, set while the services it uses are there; without one (before, or once
  // the game's own close is done and the services go) the watch only ends the program.
  void onUntaken(UntakenCloseFn close);

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

}  // namespace plat
