#include "platform/filewriter.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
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

// The main thread's way to the lock. The writer's thread holds it for a few instructions at a
// time, so the tick spins for it rather than sleep: a thread that sleeps on a lock gets its
// processor back only once the scheduler has one to spare, on a busy machine milliseconds later.
std::unique_lock<std::mutex> enter(std::mutex& lock) {
  constexpr int kTries = 10000;  // some hundred microseconds, far beyond what the thread holds it
  std::unique_lock<std::mutex> hold(lock, std::try_to_lock);
  for (int i = 0; i < kTries && !hold.owns_lock(); ++i) hold.try_lock();
  if (!hold.owns_lock()) hold.lock();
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

}  // namespace

// Each write waiting has a ticket, given in the order the writes were asked for; the thread takes
// them in that order, so once ticket n has finished every ticket before it has too.
struct FileWriter::Queue {
  struct Waiting {
    std::string bytes;
    unsigned long long ticket;
  };
  struct Writing {
    fs::path file;
    std::string bytes;
    unsigned long long ticket = 0;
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
  // freed once the lock is let go.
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
      if (!files.writeAtomic(writing->file, writing->bytes, error)) failure = std::move(error);
      made = true;
    }
  }

  // Under the lock: the write in `writing` has been made. The file now holds its bytes, kept for
  // the reads; what they replace is handed back. A failed write leaves the file, and what the
  // writer knows of it, as they were.
  Writing finish() {
    Writing made = std::move(*writing);
    writing.reset();
    if (failure.empty())
      std::swap(made.bytes, written[made.file]);
    else
      failures.push_back(std::exchange(failure, {}));
    finished = made.ticket;
    ++count;
    done.notify_all();
    return made;
  }

  // Under the lock: the newest content asked for the file, none when no write waits for it.
  const std::string* newest(const fs::path& file) const {
    if (auto it = waiting.find(file); it != waiting.end()) return &it->second.bytes;
    if (writing && writing->file == file) return &writing->bytes;
    return nullptr;
  }

  void takenext() {
    auto [ticket, file] = std::move(order.front());
    order.pop_front();
    auto it = waiting.find(file);
    writing = Writing{std::move(file), std::move(it->second.bytes), ticket};
    waiting.erase(it);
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

  Files& files;
  mutable std::mutex lock;
  std::condition_variable wake;  // the thread: a write waits, or the writer goes
  std::condition_variable done;  // flushes: a write has finished
  std::map<fs::path, Waiting> waiting;
  std::map<fs::path, std::string> written;  // what the last write made of each file left in it
  std::deque<std::pair<unsigned long long, fs::path>> order;
  std::optional<Writing> writing;
  std::vector<std::string> failures;
  std::string failure;  // the thread's own until finish(): why the write in `writing` failed
  unsigned long long asked = 0;     // the last ticket given
  unsigned long long finished = 0;  // the last ticket written or failed
  unsigned long long count = 0;
  bool stopping = false;
  std::thread thread;  // last: it starts once everything above stands
};

FileWriter::FileWriter(Files& files) : queue_(std::make_unique<Queue>(files)) {}

FileWriter::~FileWriter() = default;

void FileWriter::write(const fs::path& file, std::string bytes) {
  Queue& q = *queue_;
  fs::path name = key(file);
  bool wake = false;
  {
    std::unique_lock<std::mutex> hold = enter(q.lock);
    auto it = q.waiting.find(name);
    if (it != q.waiting.end()) {
      it->second.bytes = std::move(bytes);
      return;
    }
    // The thread sleeps only while nothing waits: a write joining others needs no wake-up call.
    wake = q.order.empty();
    q.order.emplace_back(++q.asked, name);
    q.waiting.emplace(std::move(name), Queue::Waiting{std::move(bytes), q.asked});
  }
  if (wake) q.wake.notify_one();
}

std::optional<std::string> FileWriter::pending(const fs::path& file) const {
  const Queue& q = *queue_;
  fs::path name = key(file);
  std::unique_lock<std::mutex> hold = enter(q.lock);
  if (const std::string* bytes = q.newest(name)) return *bytes;
  return std::nullopt;
}

std::optional<std::string> FileWriter::content(const fs::path& file) const {
  const Queue& q = *queue_;
  fs::path name = key(file);
  std::unique_lock<std::mutex> hold = enter(q.lock);
  if (const std::string* bytes = q.newest(name)) return *bytes;
  if (auto it = q.written.find(name); it != q.written.end()) return it->second;
  return std::nullopt;
}

void FileWriter::forget(const fs::path& file) {
  fs::path name = key(file);
  std::unique_lock<std::mutex> hold = enter(queue_->lock);
  queue_->written.erase(name);
}

void FileWriter::flush() {
  std::unique_lock<std::mutex> hold(queue_->lock);
  queue_->waitfor(hold, queue_->asked);
}

void FileWriter::flush(const fs::path& folder) {
  std::unique_lock<std::mutex> hold(queue_->lock);
  queue_->waitfor(hold, queue_->lastticketin(folder));
}

std::vector<std::string> FileWriter::takeFailures() {
  std::unique_lock<std::mutex> hold = enter(queue_->lock);
  return std::exchange(queue_->failures, {});
}

unsigned long long FileWriter::written() const {
  std::unique_lock<std::mutex> hold = enter(queue_->lock);
  return queue_->count;
}

}  // namespace plat
