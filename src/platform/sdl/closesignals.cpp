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

}  // namespace

void closeOnSignals(std::initializer_list<int> signals) {
  for (int which : signals) {
    if (!leftAtDefault(which)) continue;
    struct sigaction request {};
    request.sa_handler = onCloseSignal;
    sigemptyset(&request.sa_mask);
    // A read or a wait the signal cut into goes on; the request is taken between frames.
    request.sa_flags = SA_RESTART;
    sigaction(which, &request, nullptr);
  }
}

void ignoreSignals(std::initializer_list<int> signals) {
  for (int which : signals) {
    if (!leftAtDefault(which)) continue;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(which, &ignore, nullptr);
  }
}

bool takeCloseSignal() { return closeSignalled.exchange(false); }

}  // namespace plat
