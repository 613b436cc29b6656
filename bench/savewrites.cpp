// The tick of a game that saves a number every tick, against the same game without the save, in
// one run, on the real file service in a folder on the disk (beside this program, refused on a
// RAM disk): a generated game whose endless function counts and, in the saving game, writes the
// count to "nums.sav" each tick. Each tick is timed alone; the figures are the tick's time at the
// 99.9th percentile and its maximum, and their ratios to the game without the save ("x no save").
// Goal: with the save, the 99.9th percentile under 2 x the tick without it, and no tick waits for
// a sync: "ticks that slept" counts the ticks in which the main thread waited for anything (the
// operating system's count of its voluntary context switches), "ticks preempted" those in which
// the scheduler took its processor away (on a busy machine the tail of every figure).
//
// "writer" is the program's way: the file writer replaces the file behind the tick. "at once" is
// the old way, kept here only to compare: without a writer the tick itself writes the temporary
// file, syncs it, renames it and syncs the folder. "sync write" times that replacement alone,
// straight on the file service in the same folder.
//
// The argument is the time from one tick's start to the next, in microseconds: 2000 runs the game
// at ten times its speed, the main thread asleep between ticks as in play; 0 runs the ticks back
// to back, the main thread never letting go of its processor.
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/filewriter.h"
#include "platform/registry.h"
#include "shell/tick.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTicks = 10000;

enum class Save { none, writer, atonce };

// Beside this program: the build folder, on the disk the project is built on.
fs::path diskfolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

// Empty when the folder is on a disk; else why it is not.
std::string notondisk(const fs::path& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return "the folder cannot be examined";
  if (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC)
    return folder.string() + " is on a RAM disk";
  return "";
}

std::string script(Save save) {
  const std::string count = save == Save::none ? "setnum(n;+1)" : "setnum(n;+1) savenum(n)";
  return gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(ready;1)", "function(count;*)"},
      {"//Cutscene count", count},
  }));
}

struct Times {
  std::vector<double> us;  // sorted once reported
  int slept = 0;           // ticks in which the main thread waited (disk, lock ...)
  int preempted = 0;       // ticks in which the scheduler gave its processor to another thread
  double at(double fraction) const {
    return us[std::min(us.size() - 1, std::size_t(fraction * double(us.size())))];
  }
};

// The figures of the game without the save at each pace, for the ratios of the others.
Times& nosave(int64_t pace) {
  static std::map<int64_t, Times> t;
  return t[pace];
}

void report(benchmark::State& st, Times& t, const Times* baseline) {
  std::sort(t.us.begin(), t.us.end());
  st.counters["p50 us"] = t.at(0.5);
  st.counters["p99.9 us"] = t.at(0.999);
  st.counters["max us"] = t.us.back();
  st.counters["ticks that slept"] = t.slept;
  st.counters["ticks preempted"] = t.preempted;
  if (!baseline || baseline->us.empty()) return;
  st.counters["p99.9 x no save"] = t.at(0.999) / baseline->at(0.999);
  st.counters["max x no save"] = t.us.back() / baseline->us.back();
}

// The generated game on the headless driver, in play; each tick moves the driver's clock 20 ms.
class Game {
 public:
  Game(const fs::path& parent, Save save) : dir_(parent) {
    testing_support::TestGame game;
    game.texts["game.003"] = script(save);
    testing_support::HeadlessOptions options = testing_support::writetestgame(dir_, game);
    options.tracing = false;
    engine_ = std::make_unique<testing_support::HeadlessEngine>(options);
    engine_->rununtil([] { return testing_support::gameint("ready").wert == 1; }, 5000);
    engine_->ticks(5);
    if (save == Save::atonce) plat::services().writer = nullptr;
  }
  bool ready() const { return engine_->st().gamestate == eng::kIngame; }
  // One tick, timed alone; whether the thread slept in it or was preempted goes to `t`.
  void tick(Times& t) {
    engine_->clock.advance(20);
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const auto t0 = Clock::now();
    eng::processgame();
    const auto t1 = Clock::now();
    getrusage(RUSAGE_THREAD, &after);
    t.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    t.slept += after.ru_nvcsw > before.ru_nvcsw;
    t.preempted += after.ru_nivcsw > before.ru_nivcsw;
  }
  plat::FileWriter& writer() { return engine_->writer; }

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<testing_support::HeadlessEngine> engine_;
};

void runticks(benchmark::State& st, Save save) {
  const fs::path parent = diskfolder();
  if (std::string why = notondisk(parent); !why.empty()) return st.SkipWithError(why.c_str());
  Game game(parent, save);
  if (!game.ready()) return st.SkipWithError("the generated game did not reach the game");
  const auto pace = std::chrono::microseconds(st.range(0));
  Times t;
  t.us.reserve(kTicks);
  auto next = Clock::now();
  for (auto _ : st) {
    next += pace;
    game.tick(t);
    st.SetIterationTime(t.us.back() / 1e6);
    std::this_thread::sleep_until(next);
  }
  const unsigned long long written = game.writer().written();
  if (save == Save::none) {
    report(st, nosave(st.range(0)) = std::move(t), nullptr);
  } else {
    report(st, t, &nosave(st.range(0)));
  }
  if (save == Save::writer) st.counters["files written"] = double(written);
  st.counters["value"] = testing_support::gameint("n").wert;
}

void BM_TickNoSave(benchmark::State& st) { runticks(st, Save::none); }
void BM_TickSaveWriter(benchmark::State& st) { runticks(st, Save::writer); }
void BM_TickSaveAtOnce(benchmark::State& st) { runticks(st, Save::atonce); }

// The replacement the writer makes, straight on the file service: a temporary file, a sync, a
// rename, a sync of the folder.
void BM_SyncWrite(benchmark::State& st) {
  const fs::path parent = diskfolder();
  if (std::string why = notondisk(parent); !why.empty()) return st.SkipWithError(why.c_str());
  testing_support::TempDir dir(parent);
  Times t;
  std::string error;
  int n = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    plat::systemFiles().writeAtomic(dir / "nums.sav", "n = " + std::to_string(++n) + "\r\n",
                                    error);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    st.SetIterationTime(us / 1e6);
    t.us.push_back(us);
  }
  report(st, t, nullptr);
  st.counters["min us"] = t.us.front();
}

BENCHMARK(BM_SyncWrite)->Iterations(500)->UseManualTime();
#define TICKS(fn) BENCHMARK(fn)->Arg(2000)->Arg(0)->Iterations(kTicks)->UseManualTime()
TICKS(BM_TickNoSave);
TICKS(BM_TickSaveWriter);
TICKS(BM_TickSaveAtOnce);

}  // namespace

BENCHMARK_MAIN();
