#include "platform/sdl/closesignals.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <linux/futex.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace plat {

namespace {

// Set once, before any thread starts, and only read after that.
sigset_t closeSignals;
// The process that forks, set just before each fork.
pid_t forkingProcess = 0;

// Counted by the watch's thread, taken by the main thread.
std::atomic<unsigned> closeSignalsCame{0};
std::atomic<unsigned> closeSignalsTaken{0};

WriterProgress handedWrites;

// A child process lets the close signals through again, as any program expects to start, and is
// killed when the program ends, however it ends (the kernel kills it once the thread that forked
// it has ended). The program forks from the main thread only: SDL shows its error box from a
// child process, and the desktop bus library, which SDL's video loads as it starts, runs its bus
// launcher ("dbus-launch --autolaunch") from one when no session bus is known
// (DBUS_SESSION_BUS_ADDRESS unset); the death signal stays across its exec.
void inChild() {
  pthread_sigmask(SIG_UNBLOCK, &closeSignals, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != forkingProcess) _exit(1);  // the program ended before the line above
}

// ---- What an end without the close removes: plain data, given once, read by anyone.

struct Leftovers {
  char games[4096];
  char marker[4096];
  char title[256];
  char scratch[4096];
};
Leftovers leftovers;

// Whose the leftovers are: one hand-over, taken once, by the game's close or by an end without
// it; whichever takes them removes them. An end waits while the close removes them (kCloseTook)
// until the close has done so (kCloseRemoved).
enum LeftoversHeld : int { kNoneGiven, kGiven, kCloseTook, kCloseRemoved, kEndTook };
std::atomic<int> leftoversHeld{kNoneGiven};

// A text put together without the allocator; what does not fit is cut off.
struct Text {
  char chars[4096];
  std::size_t size = 0;
  Text& add(const char* more) {
    while (*more && size + 1 < sizeof chars) chars[size++] = *more++;
    chars[size] = 0;
    return *this;
  }
};

bool copyInto(char* to, std::size_t room, const std::string& from) {
  if (from.size() >= room) return false;
  std::memcpy(to, from.c_str(), from.size() + 1);
  return true;
}

bool dotOrDotDot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Calls each(name) for every entry of the open folder but "." and "..".
template <typename Each>
void eachEntry(int folder, Each each) {
  alignas(dirent64) char entries[4096];
  for (long got; (got = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;) {
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      if (!dotOrDotDot(entry->d_name)) each(entry->d_name);
    }
  }
}

// The running marker is every game's of the folder: it stays while another game of the folder
// holds its lock "<name>/<name>.lock" (as the game's close decides, shell/shutdown.cpp).
bool otherGameRuns() {
  const int games = open(leftovers.games, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (games < 0) return false;
  bool runs = false;
  eachEntry(games, [&](const char* name) {
    if (runs || std::strcmp(name, leftovers.title) == 0) return;
    const Text lockFile = Text().add(name).add("/").add(name).add(".lock");
    const int fd = openat(games, lockFile.chars, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    runs = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
  });
  close(games);
  return runs;
}

// Removes everything in the open folder (and closes it): files and symbolic links are unlinked
// (a link is never followed), folders emptied the same way and removed, a few levels down.
void emptyFolder(int folder, int levels) {
  eachEntry(folder, [&](const char* name) {
    if (unlinkat(folder, name, 0) == 0 || errno != EISDIR || levels == 0) return;
    const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner >= 0) emptyFolder(inner, levels - 1);
    unlinkat(folder, name, AT_REMOVEDIR);
  });
  close(folder);
}

void removeMarker() {
  if (!otherGameRuns()) unlink(leftovers.marker);
}

void removeScratch() {
  // Not followed when it is a link: the folder it leads to is not the game's.
  const int scratch = open(leftovers.scratch, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (scratch < 0) return;
  emptyFolder(scratch, 8);
  rmdir(leftovers.scratch);
}

// One write that cannot block on a pipe, since stderr may be the full pipe the main thread waits
// on: on a file description of its own (opening the descriptor anew gives one), which does not
// wait; where it cannot be opened anew (a socket), only when the pipe takes it now.
void sayOnStderr(const char* line) {
  const std::size_t size = std::strlen(line);
  const int own = open("/proc/self/fd/2", O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (own >= 0) {
    const ssize_t ignored = write(own, line, size);
    (void)ignored;
    close(own);
    return;
  }
  pollfd out{2, POLLOUT, 0};
  if (poll(&out, 1, 0) == 1 && (out.revents & POLLOUT)) {
    const ssize_t ignored = write(2, line, size);
    (void)ignored;
  }
}

// ---- The end's steps, each on a thread of its own that waits from the watch's start for the
// end to be ordered: a step that waits on a disk holds nobody else. They run no code of the
// game's and touch nothing of the main thread's.

constexpr int kEndSteps = 3;

// The futex word the step threads wait on: 1 once the end is ordered.
std::atomic<int> endOrdered{0};
static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);
std::atomic<int> endStepsDone{0};
// The process whose step threads wait (a process forked from it has none of them).
std::atomic<pid_t> endStepsProcess{0};
// Set once an end without the close has begun; it ends the program.
std::atomic<bool> endBegun{false};
// Set before the end is ordered, read by the steps after it.
bool endRemoves = false;
Text endLine;
std::atomic<void (*)(EndStep)> endStepHook{nullptr};

void takeStep(EndStep step) {
  if (void (*hook)(EndStep) = endStepHook.load()) hook(step);
  switch (step) {
    case EndStep::marker:
      if (endRemoves) removeMarker();
      break;
    case EndStep::scratch:
      if (endRemoves) removeScratch();
      break;
    case EndStep::line:
      sayOnStderr(endLine.chars);
      break;
  }
  endStepsDone.fetch_add(1);
}

void stepThread(EndStep step) {
  pthread_setname_np(pthread_self(), step == EndStep::marker    ? "end marker"
                                     : step == EndStep::scratch ? "end scratch"
                                                                : "end line");
  while (endOrdered.load() == 0)
    syscall(SYS_futex, reinterpret_cast<int*>(&endOrdered), FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr,
            0);
  takeStep(step);
}

// Once for the program, with its first watch: they stay until the program ends. Throws
// std::system_error when one cannot be made; those made before it wait for ever, and an end
// then takes its steps itself.
void startEndSteps() {
  if (endStepsProcess.load() == getpid()) return;
  for (EndStep step : {EndStep::marker, EndStep::scratch, EndStep::line})
    std::thread(stepThread, step).detach();
  endStepsProcess.store(getpid());
}

timespec monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

long long nanosecondsSince(const timespec& start) {
  const timespec now = monotonicNow();
  return (now.tv_sec - start.tv_sec) * 1000000000LL + (now.tv_nsec - start.tv_nsec);
}

}  // namespace

void takeCloseSignals(std::initializer_list<int> signals) {
  sigemptyset(&closeSignals);
  for (int which : signals) {
    // Linux keeps a blocked signal pending even when it is ignored: one started ignored is left
    // out, and stays ignored.
    struct sigaction now {};
    if (sigaction(which, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
        now.sa_handler == SIG_IGN)
      continue;
    sigaddset(&closeSignals, which);
  }
  pthread_sigmask(SIG_BLOCK, &closeSignals, nullptr);
  pthread_atfork([] { forkingProcess = getpid(); }, nullptr, inChild);
}

void ignoreSignals(std::initializer_list<int> signals) {
  for (int which : signals) {
    struct sigaction now {};
    if (sigaction(which, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) ||
        now.sa_handler != SIG_DFL)
      continue;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(which, &ignore, nullptr);
  }
}

bool takeCloseSignal() {
  const unsigned came = closeSignalsCame.load();
  return closeSignalsTaken.exchange(came) != came;
}

WriterProgress& writerProgress() { return handedWrites; }

void endWithoutClose(const char* why, int status) {
  if (endBegun.exchange(true))
    for (;;) pause();
  const timespec start = monotonicNow();
  const unsigned long long handed = handedWrites.handed.load();
  int expected = kGiven;
  endRemoves = leftoversHeld.compare_exchange_strong(expected, kEndTook);
  endLine.add("The game ends: ").add(why).add("\n");
  const bool onThreads = endStepsProcess.load() == getpid();
  endOrdered.store(1);
  if (onThreads) {
    syscall(SYS_futex, reinterpret_cast<int*>(&endOrdered), FUTEX_WAKE_PRIVATE, kEndSteps, nullptr,
            nullptr, 0);
  } else {
    for (EndStep step : {EndStep::marker, EndStep::scratch, EndStep::line}) takeStep(step);
  }
  // Every write handed to the writer's thread by now is made, every step taken, and what the
  // game's close took removed, or the time is up.
  const timespec step{0, 5 * 1000 * 1000};
  while ((handedWrites.finished.load() < handed || endStepsDone.load() < kEndSteps ||
          leftoversHeld.load() == kCloseTook) &&
         nanosecondsSince(start) < std::chrono::nanoseconds(kEndLimit).count())
    nanosleep(&step, nullptr);
  _exit(status);
}

void beforeEndSteps(void (*hook)(EndStep)) { endStepHook.store(hook); }

// ---- The close watch

struct ProcessCloseWatch::Watch {
  std::chrono::milliseconds grace;
  std::atomic<unsigned long long> moves{0};
  // 0 until the close begins, then 1 + CloseFor.
  std::atomic<int> closeBegun{0};
  std::atomic<bool> stopping{false};
  std::thread thread;

  void run();
};

void ProcessCloseWatch::Watch::run() {
  using Clock = std::chrono::steady_clock;
  pthread_setname_np(pthread_self(), "close watch");
  const std::string seconds = std::to_string((grace.count() + 999) / 1000);
  const std::string stuck = "a close signal came and the game has not moved on for " + seconds +
                            " s (it waits on the display, an error box or its output, or runs "
                            "one tick that long)";
  const std::string closing =
      "its close began " + std::to_string(2 * grace.count() / 1000) + " s ago and has not ended";
  std::optional<Clock::time_point> dueSince, closeSince, firstSignal;
  // The status the program ends with: a close that began for a lost display ends with 1.
  int status = 0;
  unsigned long long seen = moves.load();
  Clock::time_point movedAt = Clock::now();
  for (;;) {
    // A short wait, so that the watch also notices the main thread's moves and its own end.
    const timespec step{0, 50 * 1000 * 1000};
    const int got = sigtimedwait(&closeSignals, nullptr, &step);
    if (stopping.load()) return;
    const Clock::time_point now = Clock::now();
    if (const unsigned long long m = moves.load(); m != seen) {
      seen = m;
      movedAt = now;
    }
    if (const int begun = closeBegun.load(); !closeSince && begun) {
      closeSince = now;
      // The close has its own time from here on, however long the request stood before it.
      dueSince.reset();
      status = begun - 1 == int(CloseFor::lostDisplay) ? 1 : 0;
    }
    if (got > 0) {
      if (!firstSignal) {
        firstSignal = now;
        closeSignalsCame.fetch_add(1);
        if (!closeSince) dueSince = now;
      } else if (now - *firstSignal >= kSecondRequestAfter) {
        endWithoutClose("a second close signal came", status);
      }
    }
    if (dueSince && now - std::max(*dueSince, movedAt) >= grace)
      endWithoutClose(stuck.c_str(), status);
    if (closeSince && now - *closeSince >= 2 * grace) endWithoutClose(closing.c_str(), status);
  }
}

ProcessCloseWatch::ProcessCloseWatch(std::chrono::milliseconds grace)
    : watch_(std::make_unique<Watch>()) {
  startEndSteps();
  watch_->grace = grace;
  watch_->thread = std::thread([w = watch_.get()] { w->run(); });
}

ProcessCloseWatch::~ProcessCloseWatch() {
  // Seen within one wait of the watch's.
  watch_->stopping.store(true);
  watch_->thread.join();
}

void ProcessCloseWatch::moved() { watch_->moves.fetch_add(1, std::memory_order_relaxed); }

void ProcessCloseWatch::closeBegins(CloseFor why) {
  int none = 0;
  watch_->closeBegun.compare_exchange_strong(none, 1 + int(why));
}

void ProcessCloseWatch::leaves(const std::filesystem::path& games, const std::string& title,
                               const std::filesystem::path& scratch) {
  static std::atomic<bool> given{false};
  if (given.exchange(true) || leftoversHeld.load() != kNoneGiven) return;
  if (copyInto(leftovers.games, sizeof leftovers.games, games.string()) &&
      copyInto(leftovers.marker, sizeof leftovers.marker, (games / "ichlaufe.txt").string()) &&
      copyInto(leftovers.title, sizeof leftovers.title, title) &&
      copyInto(leftovers.scratch, sizeof leftovers.scratch, scratch.string())) {
    int none = kNoneGiven;
    leftoversHeld.compare_exchange_strong(none, kGiven);
  }
}

bool ProcessCloseWatch::takeLeftovers() {
  for (int held = leftoversHeld.load();;) {
    if (held != kGiven && held != kNoneGiven) return false;
    if (leftoversHeld.compare_exchange_weak(held, kCloseTook)) return true;
  }
}

void ProcessCloseWatch::leftoversRemoved() {
  int took = kCloseTook;
  leftoversHeld.compare_exchange_strong(took, kCloseRemoved);
}

void ProcessCloseWatch::waitIfEnding() {
  if (!endBegun.load()) return;
  for (;;) pause();
}

}  // namespace plat
