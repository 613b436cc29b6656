#include "platform/sdl/closesignals.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plat {

namespace {

// Counted in the signal handler, taken on the main thread and looked at by the close watch: lock-
// free atomics are safe in all three. A request is untaken while more signals came than were
// taken.
std::atomic<unsigned> closeSignalsSent{0};
std::atomic<unsigned> closeSignalsTaken{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

// Woken by each close signal (sem_post may be called from a signal handler).
sem_t closeWake;
std::atomic<bool> closeWakeReady{false};

void onCloseSignal(int) {
  const int saved = errno;
  closeSignalsSent.fetch_add(1);
  if (closeWakeReady.load()) sem_post(&closeWake);
  errno = saved;
}

bool leftAtDefault(int which) {
  struct sigaction now {};
  return sigaction(which, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
         now.sa_handler == SIG_DFL;
}

// Sets what each signal left at its default does; one the program was started with handled or
// ignored (nohup, a background job's SIGINT) keeps that.
void setWhereDefault(std::initializer_list<int> signals, void (*handler)(int), int flags) {
  for (int which : signals) {
    if (!leftAtDefault(which)) continue;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(which, &action, nullptr);
  }
}

// ---- The close guard

pid_t threadId() { return pid_t(syscall(SYS_gettid)); }

std::atomic<pid_t> closeOwner{0};     // the thread that holds the close, 0 for none
std::atomic<bool> closeBegun{false};  // the game's close began: the close watch times the end
std::atomic<int> closeDepth{0};       // its nested holds; only the owner changes it
static_assert(std::atomic<pid_t>::is_always_lock_free);

void writeError(const char* text) {
  const ssize_t ignored = write(2, text, std::strlen(text));
  (void)ignored;
}

// ---- The close watch

std::atomic<bool> mainParked{false};

// The main thread, once the watch closes for it: it stays here, wherever it waited, until the
// program ends, so that it cannot come back into the game through the close.
void onPark(int) {
  mainParked.store(true);
  for (;;) pause();
}

int parkSignal() { return SIGRTMIN + 3; }

// A thread's state letter and processor time (in clock ticks) from /proc; false when unreadable.
bool threadRuns(int process, int thread, char& state, unsigned long long& cpu) {
  std::ifstream in("/proc/" + std::to_string(process) + "/task/" + std::to_string(thread) +
                   "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 1));
  std::string skip;
  unsigned long long user = 0, system = 0;
  fields >> state;
  for (int i = 0; i < 10; ++i) fields >> skip;  // ppid … cmajflt
  fields >> user >> system;
  cpu = user + system;
  return bool(fields);
}

}  // namespace

void closeOnSignals(std::initializer_list<int> signals) {
  if (!closeWakeReady.load() && sem_init(&closeWake, 0, 0) == 0) closeWakeReady.store(true);
  // A read or a wait the signal cut into goes on; the request is taken between frames.
  setWhereDefault(signals, onCloseSignal, SA_RESTART);
}

void ignoreSignals(std::initializer_list<int> signals) { setWhereDefault(signals, SIG_IGN, 0); }

std::optional<bool> threadWaits(int process, int thread) {
  char before = 0, after = 0;
  unsigned long long cpuBefore = 0, cpuAfter = 0;
  if (!threadRuns(process, thread, before, cpuBefore)) return std::nullopt;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (!threadRuns(process, thread, after, cpuAfter)) return std::nullopt;
  return before != 'R' && after != 'R' && cpuBefore == cpuAfter;
}

bool takeCloseSignal() {
  const unsigned sent = closeSignalsSent.load();
  return closeSignalsTaken.exchange(sent) != sent;
}

void holdClose() {
  const pid_t me = threadId();
  if (closeOwner.load() == me) {
    closeDepth.fetch_add(1);
    return;
  }
  const timespec step{0, 10 * 1000 * 1000};
  for (int waited = 0;; ++waited) {
    pid_t none = 0;
    if (closeOwner.compare_exchange_strong(none, me)) {
      closeDepth.store(1);
      return;
    }
    if (waited >= kCloseWaitSeconds * 100) {
      writeError("The game ends: its close on another thread did not finish in time\n");
      _exit(1);
    }
    nanosleep(&step, nullptr);
  }
}

void beginClose() {
  holdClose();
  if (!closeBegun.exchange(true) && closeWakeReady.load()) sem_post(&closeWake);
}

void releaseClose() {
  if (closeOwner.load() != threadId()) return;
  if (closeDepth.fetch_sub(1) == 1) closeOwner.store(0);
}

bool closeHeldHere() { return closeOwner.load() == threadId(); }

// ---- The close watch

struct CloseWatch::Watch {
  std::chrono::milliseconds grace;
  pthread_t main = pthread_self();
  pid_t mainId = threadId();
  std::atomic<bool> stopping{false};
  // Set and read only while the close is held.
  UntakenCloseFn close;
  std::thread thread;

  void run();
  bool waitUntil(std::chrono::steady_clock::time_point until);
  bool mainWaits() const;
  void parkMain();
  void endChildren() const;
  void end(const std::string& why, const std::function<bool()>& stillDue);
};

// Whether a post came before the time (false: the time came first).
bool CloseWatch::Watch::waitUntil(std::chrono::steady_clock::time_point until) {
  const auto left = until - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return false;
  timespec at{};
  clock_gettime(CLOCK_MONOTONIC, &at);
  const long long ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() + at.tv_nsec;
  at.tv_sec += time_t(ns / 1000000000);
  at.tv_nsec = long(ns % 1000000000);
  while (sem_clockwait(&closeWake, CLOCK_MONOTONIC, &at) != 0)
    if (errno != EINTR) return false;
  return true;
}

// Whether the main thread waits in the system (for an X server, for an error box): it is not on
// the processor and has used none of it for a moment. Only such a thread is held for the close:
// one that runs may hold a lock the close needs (the allocator's, stderr's).
bool CloseWatch::Watch::mainWaits() const {
  return threadWaits(getpid(), mainId).value_or(true);  // nothing known: taken as waiting
}

void CloseWatch::Watch::parkMain() {
  struct sigaction park {};
  park.sa_handler = onPark;
  sigemptyset(&park.sa_mask);
  sigaction(parkSignal(), &park, nullptr);
  if (pthread_kill(main, parkSignal()) != 0) return;
  // A thread that blocks the signal runs it as soon as it lets it in; it is not waited for.
  for (int i = 0; i < 100 && !mainParked.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// SDL shows an error box from a child process of the main thread (platform/sdl/messagebox.cpp):
// the box goes with the game.
void CloseWatch::Watch::endChildren() const {
  std::ifstream children("/proc/self/task/" + std::to_string(mainId) + "/children");
  pid_t child = 0;
  while (children >> child)
    if (child > 0) kill(child, SIGKILL);
}

// Ends the program through the close; returns only when it stops being due (the main thread
// takes the request) before the main thread is held, and the game goes on.
void CloseWatch::Watch::end(const std::string& why, const std::function<bool()>& stillDue) {
  holdClose();  // a close the main thread is in the middle of goes first
  // The main thread is held only where it waits; one that still runs takes the request soon.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(kCloseWaitSeconds);
  if (close)
    while (stillDue() && !mainWaits() && std::chrono::steady_clock::now() < giveUp) {
    }
  if (!stillDue()) {
    releaseClose();
    return;
  }
  if (close) {
    parkMain();
    // Should the close itself get stuck, the alarm's default action ends the program.
    signal(SIGALRM, SIG_DFL);
    alarm(kCloseWaitSeconds);
    try {
      close(why);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "The close after \"%s\" failed: %s\n", why.c_str(), e.what());
    } catch (...) {
      std::fprintf(stderr, "The close after \"%s\" failed\n", why.c_str());
    }
  } else {
    std::fprintf(stderr, "The program ends: %s\n", why.c_str());
  }
  endChildren();
  std::fflush(nullptr);
  _exit(0);
}

// Three things end the program from here: a close request the main thread has not taken within
// the grace time; a second one before it took the first, at once; and the game's close that
// began twice the grace time ago while the program still runs (its main thread stuck on the
// display while it lets go of the window).
void CloseWatch::Watch::run() {
  using Clock = std::chrono::steady_clock;
  const auto never = Clock::time_point::max();
  auto requestDue = never, closingDue = never;
  unsigned since = 0;  // the number of the request waited for
  const std::string seconds = std::to_string((grace.count() + 999) / 1000) + " s";
  for (;;) {
    const unsigned sent = closeSignalsSent.load(), taken = closeSignalsTaken.load();
    auto untaken = [&since] { return closeSignalsTaken.load() < since; };
    if (sent == taken) {
      requestDue = never;
    } else if (requestDue == never || !untaken()) {
      since = sent;
      requestDue = Clock::now() + grace;
    }
    if (sent - taken >= 2)
      end("a second close signal came before the game took the first", untaken);
    if (closingDue == never && closeBegun.load()) closingDue = Clock::now() + 2 * grace;
    const bool posted = waitUntil(std::min(requestDue, closingDue));
    if (stopping.load()) return;
    if (posted) continue;
    const auto now = Clock::now();
    if (now >= requestDue && untaken())
      end("a close signal was not taken within " + seconds +
              " (the display does not answer, or an error box waits)",
          untaken);
    if (now >= closingDue)
      end("the close began " + std::to_string(2 * grace.count() / 1000) +
              " s ago and the program has not ended (the display does not answer)",
          [] { return true; });
  }
}

CloseWatch::CloseWatch(std::chrono::milliseconds grace) : watch_(std::make_unique<Watch>()) {
  watch_->grace = grace;
  if (!closeWakeReady.load() && sem_init(&closeWake, 0, 0) == 0) closeWakeReady.store(true);
  watch_->thread = std::thread([w = watch_.get()] { w->run(); });
}

CloseWatch::~CloseWatch() {
  onUntaken(nullptr);
  watch_->stopping.store(true);
  sem_post(&closeWake);
  if (watch_->thread.joinable()) watch_->thread.join();
}

void CloseWatch::onUntaken(UntakenCloseFn close) {
  holdClose();
  watch_->close = std::move(close);
  releaseClose();
}

}  // namespace plat
