#include "platform/filewriter.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/files.h"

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
std::unique_lock<std::mutex> tryenter(std::mutex& lock) {
  constexpr int kTries = 1000;  // some microseconds, far beyond what the thread holds it
  std::unique_lock<std::mutex> hold(lock, std::try_to_lock);
  for (int i = 0; i < kTries && !hold.owns_lock(); ++i) hold.try_lock();
  return hold;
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
struct FileWriter::Queue {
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

  explicit Queue(Files& f) : files(f), thread([this] { run(); }) {}

  ~Queue() {
    {
      std::lock_guard<std::mutex> hold(lock);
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
    Writing last;
    bool made = false;
    while (true) {
      {
        std::unique_lock<std::mutex> hold(lock);
        if (made) last = finish();
        made = false;
        wake.wait(hold, [this] { return stopping || !order.empty(); });
        if (order.empty()) return;
        takenext();
      }
      last = {};
      // Only this thread changes `writing`; the main thread reads it under the lock, so both may
      // read it at once.
      std::string error;
      if (!files.writeAtomic(writing->file, *writing->bytes, error)) failure = std::move(error);
      made = true;
    }
  }

  // Under the lock: the write in `writing` has been made or has failed; it is handed back.
  Writing finish() {
    Writing made = std::move(*writing);
    writing.reset();
    if (!failure.empty()) failures.push_back({made.file, made.serial, std::exchange(failure, {})});
    finished = made.ticket;
    ++count;
    done.notify_all();
    return made;
  }

  void takenext() {
    auto [ticket, file] = std::move(order.front());
    order.pop_front();
    auto it = waiting.find(file);
    writing = Writing{std::move(file), std::move(it->second.bytes), it->second.serial, ticket};
    waiting.erase(it);
  }

  // Under the lock: the writes in the outbox join the queue in the order asked, a newer content
  // for a file that waits taking the older one's place. True when the thread sleeps and must be
  // woken: it sleeps only while nothing waits.
  bool joinqueue() {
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
    return asleep && !order.empty();
  }

  // With the lock held, the writes in the outbox join the queue, and the thread is woken when it
  // sleeps; without, they stay in the outbox for a later call.
  void handover(std::unique_lock<std::mutex> hold) {
    if (!hold.owns_lock()) return;
    const bool asleep = joinqueue();
    hold.unlock();
    if (asleep) wake.notify_one();
  }

  // Under the lock: the newest content asked for the file that the thread has not written yet
  // (the outbox's, else the queue's), none when no write waits for it.
  Bytes newest(const fs::path& file) const {
    for (auto a = outbox.rbegin(); a != outbox.rend(); ++a)
      if (a->file == file) return a->bytes;
    if (auto it = waiting.find(file); it != waiting.end()) return it->second.bytes;
    if (writing && writing->file == file) return writing->bytes;
    return nullptr;
  }

  // The last ticket of a write into the folder, 0 when none waits there.
  unsigned long long lastticketin(const fs::path& folder) const {
    unsigned long long last = 0;
    for (const auto& [file, w] : waiting)
      if (inside(file, folder)) last = std::max(last, w.ticket);
    if (writing && inside(writing->file, folder)) last = std::max(last, writing->ticket);
    return last;
  }

  void waitfor(std::unique_lock<std::mutex>& hold, unsigned long long ticket) {
    done.wait(hold, [&] { return finished >= ticket; });
  }

  // With the lock held, the failures taken (none without); the main thread forgets a file's
  // content when the write that failed was the last it asked for there (the file holds what it
  // held before).
  std::vector<std::string> takefailures(std::unique_lock<std::mutex> hold) {
    if (!hold.owns_lock()) return {};
    std::vector<Failure> taken = std::exchange(failures, {});
    hold.unlock();
    std::vector<std::string> why;
    for (Failure& f : taken) {
      if (auto it = known.find(f.file); it != known.end() && it->second.serial == f.serial)
        known.erase(it);
      why.push_back(std::move(f.why));
    }
    return why;
  }

  Files& files;
  mutable std::mutex lock;
  std::condition_variable wake;  // the thread: a write waits, or the writer goes
  std::condition_variable done;  // flushes: a write has finished
  // Under the lock:
  std::map<fs::path, Waiting> waiting;
  std::deque<std::pair<unsigned long long, fs::path>> order;
  std::optional<Writing> writing;
  std::vector<Failure> failures;
  unsigned long long asked = 0;     // the last ticket given
  unsigned long long finished = 0;  // the last ticket written or failed
  unsigned long long count = 0;
  bool stopping = false;
  // The main thread's own:
  std::vector<Asked> outbox;  // asked for, not yet in the queue (the lock was taken), in order
  struct Known {
    Bytes bytes;
    unsigned long long serial;
  };
  std::map<fs::path, Known> known;  // the newest content asked for each file
  unsigned long long serials = 0;
  // The thread's own until finish(): why the write in `writing` failed.
  std::string failure;
  std::thread thread;  // last: it starts once everything above stands
};

FileWriter::FileWriter(Files& files) : queue_(std::make_unique<Queue>(files)) {}

FileWriter::~FileWriter() {
  // What the main thread still holds joins the queue; the queue's end writes it all.
  queue_->handover(std::unique_lock<std::mutex>(queue_->lock));
}

void FileWriter::write(const fs::path& file, std::string bytes) {
  Queue& q = *queue_;
  fs::path name = key(file);
  Bytes shared = std::make_shared<const std::string>(std::move(bytes));
  const unsigned long long serial = ++q.serials;
  q.known[name] = {shared, serial};
  q.outbox.push_back({std::move(name), std::move(shared), serial});
  q.handover(tryenter(q.lock));
}

std::optional<std::string> FileWriter::pending(const fs::path& file) const {
  const Queue& q = *queue_;
  fs::path name = key(file);
  std::lock_guard<std::mutex> hold(q.lock);
  if (Bytes bytes = q.newest(name)) return *bytes;
  return std::nullopt;
}

std::optional<std::string> FileWriter::content(const fs::path& file) const {
  const Queue& q = *queue_;
  if (auto it = q.known.find(key(file)); it != q.known.end()) return *it->second.bytes;
  return std::nullopt;
}

void FileWriter::forget(const fs::path& file) { queue_->known.erase(key(file)); }

void FileWriter::flush() {
  Queue& q = *queue_;
  std::unique_lock<std::mutex> hold(q.lock);
  if (q.joinqueue()) q.wake.notify_one();
  q.waitfor(hold, q.asked);
}

void FileWriter::flush(const fs::path& folder) {
  Queue& q = *queue_;
  std::unique_lock<std::mutex> hold(q.lock);
  if (q.joinqueue()) q.wake.notify_one();
  q.waitfor(hold, q.lastticketin(folder));
}

std::vector<std::string> FileWriter::takeFailures() {
  Queue& q = *queue_;
  std::unique_lock<std::mutex> hold(q.lock);
  if (q.joinqueue()) q.wake.notify_one();
  return q.takefailures(std::move(hold));
}

std::vector<std::string> FileWriter::pollFailures() {
  Queue& q = *queue_;
  std::unique_lock<std::mutex> hold = tryenter(q.lock);
  if (hold.owns_lock() && q.joinqueue()) q.wake.notify_one();
  return q.takefailures(std::move(hold));
}

unsigned long long FileWriter::written() const {
  std::lock_guard<std::mutex> hold(queue_->lock);
  return queue_->count;
}

}  // namespace plat
