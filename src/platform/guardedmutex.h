// A mutex the compiler checks: built with clang and -Wthread-safety, a field marked
// GUARDED_BY(lock) read or written without the lock held, or a function marked REQUIRES(lock)
// called without it, is a compile error (the platform library turns the warning into one).
// std::mutex of libstdc++ carries no such marks, hence this small wrapper; other compilers see
// the plain mutex.
#pragma once

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define PLAT_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define PLAT_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) PLAT_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY PLAT_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) PLAT_THREAD_ANNOTATION(guarded_by(x))
#define REQUIRES(...) PLAT_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) PLAT_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) PLAT_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) PLAT_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define EXCLUDES(...) PLAT_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))

namespace plat {

class CAPABILITY("mutex") GuardedMutex {
 public:
  void lock() ACQUIRE() { mutex_.lock(); }
  void unlock() RELEASE() { mutex_.unlock(); }
  bool try_lock() TRY_ACQUIRE(true) { return mutex_.try_lock(); }
  // Sleeps until the condition is notified (or wakes spuriously): the mutex is let go meanwhile
  // and held again on return, so the caller checks what it waits for in a loop.
  void wait(std::condition_variable& condition) REQUIRES(this) {
    std::unique_lock<std::mutex> held(mutex_, std::adopt_lock);
    condition.wait(held);
    held.release();
  }

 private:
  std::mutex mutex_;
};

// Holds the mutex for its scope.
class SCOPED_CAPABILITY GuardedHold {
 public:
  explicit GuardedHold(GuardedMutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~GuardedHold() RELEASE() { mutex_.unlock(); }
  GuardedHold(const GuardedHold&) = delete;
  GuardedHold& operator=(const GuardedHold&) = delete;

 private:
  GuardedMutex& mutex_;
};

}  // namespace plat
