#include "platform/sdl/closesignals.h"

#include <signal.h>

#include <atomic>

namespace plat {

namespace {

// Set from the signal handler, taken on the main thread: a lock-free atomic is safe in both.
std::atomic<bool> closeSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onCloseSignal(int) { closeSignalled.store(true); }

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

}  // namespace

// A read or a wait the signal cut into goes on; the request is taken between frames.
void closeOnSignals(std::initializer_list<int> signals) {
  setWhereDefault(signals, onCloseSignal, SA_RESTART);
}

void ignoreSignals(std::initializer_list<int> signals) { setWhereDefault(signals, SIG_IGN, 0); }

bool takeCloseSignal() { return closeSignalled.exchange(false); }

}  // namespace plat
