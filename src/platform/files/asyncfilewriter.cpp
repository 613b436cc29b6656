#include "platform/files/asyncfilewriter.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "platform/files.h"
#include "platform/guardedmutex.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

// One name for one file however the path was spelled ("a/./b", "a//b").
fs::path key(const fs::path& file) { return file.lexically_normal(); }

// Whether the file lies in the folder or below it (the file's key against any spelling of the
// folder, "a/b/" included).
bool inside(const fs::path& file, const fs::path& folder) {
  fs::path f = key(folder);
  if (!f.has_filename()) f = f.parent_path();
  auto at = file.begin();
  for (const fs::path& part : f) {
    if (at == file.end() || *at != part) return false;
    ++at;
  }
  return at != file.end();
}

// The main thread's way to the lock while the game plays: a few tries, never a sleep. The
// writer's thread holds the lock for a few instructions at a time, so a few tries nearly always
// get it; when they do not, the thread lost its processor while holding it, and a main thread
// asleep on the lock would get its own back only once the scheduler had one to spare, on a busy
// machine milliseconds later. The caller does its part later instead.
bool tryenter(GuardedMutex& lock) TRY_ACQUIRE(true, lock) {
  constexpr int kTries = 1000;  // some microseconds, far beyond what the thread holds it
  for (int i = 0; i <= kTries; ++i)
    if (lock.try_lock()) return true;
  return false;
}

// The thread sleeps in every sync and wakes when the disk is done. An ordinary thread that wakes
// takes the processor from the thread running there at once, often the tick's; a batch thread
// waits for the scheduler's next turn, with the same share of the processor. (Measured with
// bench_savewrites: three to ten times fewer ticks lose their processor.)
void yieldtothetick() {
  sched_param none{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
}

// A content, shared by the queue, the thread writing it and the main thread's knowledge of the
// file, never copied and never changed.
using Bytes = std::shared_ptr<const std::string>;

}  // namespace

// Each write waiting has a ticket, given in the order the writes were asked for; the thread takes
// them in that order, so once ticket n has finished every ticket before it has too. Each write
// asked for also has a serial, which tells the main thread whether a failed write was the last
// one it asked for the file.
//
// Who may touch what: the fields GUARDED_BY(lock) only with the lock held (the compiler checks
// it, see guardedmutex.h); the outbox, the known contents and the serials are the main thread's
// own, and the thread's own copy of the write it makes lives in run().
struct AsyncFileWriter::Queue {
  struct Asked {
    fs::path file;
    Bytes bytes;
    unsigned long long serial;
  };
  struct Waiting {
    Bytes bytes;
    unsigned long long serial;
    unsigned long long ticket;
  };
  struct Writing {
    fs::path file;
    Bytes bytes;
    unsigned long long serial = 0;
    unsigned long long ticket = 0;
  };
  struct Failure {
    fs::path file;
    unsigned long long serial;
    std::string why;
  };

  Queue(Files& f, WriterProgress* p) : files(f), progress(p), thread([this] { run(); }) {}

  ~Queue() {
    {
      GuardedHold hold(lock);
      stopping = true;
    }
    wake.notify_one();
    thread.join();
  }

  // The thread: the oldest write, made outside the lock, until the queue is empty and the writer
  // goes. It holds the lock for a few instructions at a time: the bytes of a finished write are
  // let go once the lock is.
  void run() {
    yieldtothetick();
    // Named, so that a look at the program's threads (a debugger, /proc, its tests) finds it.
    pthread_setname_np(pthread_self(), "file writer");
    std::optional<Writing> made;         // the thread's own copy of `writing`
    std::optional<std::string> failure;  // why the write made failed
    while (true) {
      std::optional<Writing> last = std::move(made);  // its bytes let go once the lock is
      made.reset();
      {
        GuardedHold hold(lock);
        if (last) finish(*last, std::exchange(failure, std::nullopt));
        while (!stopping && order.empty()) lock.wait(wake);
        if (order.empty()) return;
        writing = takenext();
        made = writing;
      }
      last.reset();
      std::string error;
      if (!files.writeAtomic(made->file, *made->bytes, error)) failure = std::move(error);
    }
  }

  // The write in `writing` has been made, or has failed for the reason given.
  void finish(const Writing& made, std::optional<std::string> why) REQUIRES(lock) {
    writing.reset();
    if (why) failures.push_back({made.file, made.serial, std::move(*why)});
    finished = made.ticket;
    if (progress) progress->finished.store(finished);
    ++count;
    done.notify_all();
  }

  Writing takenext() REQUIRES(lock) {
    auto [ticket, file] = std::move(order.front());
    order.pop_front();
    auto it = waiting.find(file);
    Writing next{std::move(file), std::move(it->second.bytes), it->second.serial, ticket};
    waiting.erase(it);
    return next;
  }

  // The writes in the outbox join the queue in the order asked, a newer content for a file that
  // waits taking the older one's place. True when the thread sleeps and must be woken: it sleeps
  // only while nothing waits.
  bool joinqueue() REQUIRES(lock) {
    const bool asleep = order.empty();
    for (Asked& a : outbox) {
      if (auto it = waiting.find(a.file); it != waiting.end()) {
        it->second.bytes = std::move(a.bytes);
        it->second.serial = a.serial;
        continue;
      }
      order.emplace_back(++asked, a.file);
      waiting.emplace(std::move(a.file), Waiting{std::move(a.bytes), a.serial, asked});
    }
    outbox.clear();
    if (progress) progress->handed.store(asked);
    return asleep && !order.empty();
  }

  // The newest content asked for the file that the thread has not written yet (the outbox's,
  // else the queue's), none when no write waits for it.
  Bytes newest(const fs::path& file) const REQUIRES(lock) {
    for (auto a = outbox.rbegin(); a != outbox.rend(); ++a)
      if (a->file == file) return a->bytes;
    if (auto it = waiting.find(file); it != waiting.end()) return it->second.bytes;
    if (writing && writing->file == file) return writing->bytes;
    return nullptr;
  }

  // The last ticket of a write into the folder, waiting or being made; 0 when none is there.
  unsigned long long lastticketin(const fs::path& folder) const REQUIRES(lock) {
    unsigned long long last = 0;
    for (const auto& [file, w] : waiting)
      if (inside(file, folder)) last = std::max(last, w.ticket);
    if (writing && inside(writing->file, folder)) last = std::max(last, writing->ticket);
    return last;
  }

  void waitfor(unsigned long long ticket) REQUIRES(lock) {
    while (finished < ticket) lock.wait(done);
  }

  // The failures out of the queue, oldest first: the main thread has them now.
  std::vector<Failure> removefailures() REQUIRES(lock) { return std::exchange(failures, {}); }

  // The main thread's side of failures it has taken: the reasons, and a file's content forgotten
  // when the write that failed was the last it asked for there (the file holds what it held
  // before).
  std::vector<std::string> reasons(std::vector<Failure> taken) {
    std::vector<std::string> why;
    for (Failure& f : taken) {
      if (auto it = known.find(f.file); it != known.end() && it->second.serial == f.serial)
        known.erase(it);
      why.push_back(std::move(f.why));
    }
    return why;
  }

  Files& files;
  WriterProgress* const progress;  // its counts stored under the lock, read by anyone
  mutable GuardedMutex lock;
  std::condition_variable wake;  // the thread: a write waits, or the writer goes
  std::condition_variable done;  // flushes: a write has finished
  std::map<fs::path, Waiting> waiting GUARDED_BY(lock);
  std::deque<std::pair<unsigned long long, fs::path>> order GUARDED_BY(lock);
  std::optional<Writing> writing GUARDED_BY(lock);  // what the thread writes now
  std::vector<Failure> failures GUARDED_BY(lock);
  unsigned long long asked GUARDED_BY(lock) = 0;     // the last ticket given
  unsigned long long finished GUARDED_BY(lock) = 0;  // the last ticket written or failed
  unsigned long long count GUARDED_BY(lock) = 0;
  bool stopping GUARDED_BY(lock) = false;
  // The main thread's own:
  std::vector<Asked> outbox;  // asked for, not yet in the queue (the lock was taken), in order
  struct Known {
    Bytes bytes;
    unsigned long long serial;
  };
  std::map<fs::path, Known> known;  // the newest content asked for each file
  unsigned long long serials = 0;
  std::thread thread;  // last: it starts once everything above stands
};

AsyncFileWriter::AsyncFileWriter(Files& files, WriterProgress* progress)
    : queue_(std::make_unique<Queue>(files, progress)) {}

AsyncFileWriter::~AsyncFileWriter() {
  // What the main thread still holds joins the queue; the queue's end writes it all.
  Queue& q = *queue_;
  GuardedHold hold(q.lock);
  if (q.joinqueue()) q.wake.notify_one();
}

void AsyncFileWriter::write(const fs::path& file, std::string bytes) {
  Queue& q = *queue_;
  fs::path name = key(file);
  Bytes shared = std::make_shared<const std::string>(std::move(bytes));
  const unsigned long long serial = ++q.serials;
  q.known[name] = {shared, serial};
  q.outbox.push_back({std::move(name), std::move(shared), serial});
  // Without the lock the write stays in the outbox for a later call.
  if (!tryenter(q.lock)) return;
  const bool asleep = q.joinqueue();
  q.lock.unlock();
  if (asleep) q.wake.notify_one();
}

std::optional<std::string> AsyncFileWriter::pending(const fs::path& file) const {
  const Queue& q = *queue_;
  fs::path name = key(file);
  GuardedHold hold(q.lock);
  if (Bytes bytes = q.newest(name)) return *bytes;
  return std::nullopt;
}

std::optional<std::string> AsyncFileWriter::content(const fs::path& file) const {
  const Queue& q = *queue_;
  if (auto it = q.known.find(key(file)); it != q.known.end()) return *it->second.bytes;
  return std::nullopt;
}

void AsyncFileWriter::forget(const fs::path& file) { queue_->known.erase(key(file)); }

void AsyncFileWriter::flush() {
  Queue& q = *queue_;
  GuardedHold hold(q.lock);
  if (q.joinqueue()) q.wake.notify_one();
  q.waitfor(q.asked);
}

void AsyncFileWriter::flush(const fs::path& folder) {
  Queue& q = *queue_;
  GuardedHold hold(q.lock);
  if (q.joinqueue()) q.wake.notify_one();
  q.waitfor(q.lastticketin(folder));
}

std::vector<std::string> AsyncFileWriter::takeFailures() {
  Queue& q = *queue_;
  std::vector<Queue::Failure> taken;
  {
    GuardedHold hold(q.lock);
    if (q.joinqueue()) q.wake.notify_one();
    taken = q.removefailures();
  }
  return q.reasons(std::move(taken));
}

std::vector<std::string> AsyncFileWriter::pollFailures() {
  Queue& q = *queue_;
  if (!tryenter(q.lock)) return {};
  if (q.joinqueue()) q.wake.notify_one();
  std::vector<Queue::Failure> taken = q.removefailures();
  q.lock.unlock();
  return q.reasons(std::move(taken));
}

unsigned long long AsyncFileWriter::written() const {
  const Queue& q = *queue_;
  GuardedHold hold(q.lock);
  return q.count;
}

}  // namespace plat
