// The tick of a game that saves a number every tick, against the same game without the save, in
// one run, on the real file service in a folder on the disk (beside this program, refused on a
// RAM disk): a generated game whose endless function counts and, while its variable "save" is 1,
// writes the count to "nums.sav" each tick. Each tick is timed alone; the figures are the tick's
// time at the 99.9th percentile and its maximum, and their ratios to the game without the save
// ("x no save"). Goal: with the save, the 99.9th percentile under 2 x the tick without it, and no
// tick waits for a sync: "ticks that slept" counts the ticks in which the main thread waited for
// anything (the operating system's count of its voluntary context switches), "ticks preempted"
// those in which the scheduler took its processor away (on a busy machine the tail of every
// figure).
//
// BM_Tick plays the game without the save and with it (the program's way: the file writer
// replaces the file behind the tick) in alternating blocks of ticks, so that both meet the same
// load of a shared machine; between blocks, untimed, the writer finishes what it holds, so no
// block without the save meets a write of the other's. BM_TickSaveAtOnce is the old way, kept
// here only to compare: without a writer the tick itself writes the temporary file, syncs it,
// renames it and syncs the folder. "sync write" times that replacement alone, straight on the
// file service in the same folder.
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
#include "platform/files/asyncfilewriter.h"
#include "platform/registry.h"
#include "scripting/dispatch.h"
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

constexpr int kTicks = 10000;       // of each game in BM_Tick
constexpr int kBlock = 500;         // ticks of one game before the other's
constexpr int kTicksAtOnce = 3000;  // each a sync or more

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

std::string script() {
  return gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(save;0)", "setnum(ready;1)", "function(count;*)"},
      {"//Cutscene count", "setnum(n;+1)", "if_num(save;1)", "{", "savenum(n)", "}"},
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

// The figures of the game without the save at each pace, for the ratios of the old way.
Times& nosave(int64_t pace) {
  static std::map<int64_t, Times> t;
  return t[pace];
}

// The figures of `t` as counters, their names after `prefix`; with a baseline, the ratios to it.
void report(benchmark::State& st, const std::string& prefix, Times& t, const Times* baseline) {
  std::sort(t.us.begin(), t.us.end());
  st.counters[prefix + "p50 us"] = t.at(0.5);
  st.counters[prefix + "p99.9 us"] = t.at(0.999);
  st.counters[prefix + "max us"] = t.us.back();
  st.counters[prefix + "ticks that slept"] = t.slept;
  st.counters[prefix + "ticks preempted"] = t.preempted;
  if (!baseline || baseline->us.empty()) return;
  st.counters[prefix + "p99.9 x no save"] = t.at(0.999) / baseline->at(0.999);
  st.counters[prefix + "max x no save"] = t.us.back() / baseline->us.back();
}

// The generated game on the headless driver, in play; each tick moves the driver's clock 20 ms.
class Game {
 public:
  explicit Game(const fs::path& parent) : dir_(parent) {
    testing_support::TestGame game;
    game.texts["game.003"] = script();
    testing_support::HeadlessOptions options = testing_support::writetestgame(dir_, game);
    options.tracing = false;
    engine_ = std::make_unique<testing_support::HeadlessEngine>(options);
    engine_->rununtil([] { return testing_support::gameint("ready").wert == 1; }, 5000);
    engine_->ticks(5);
  }
  bool ready() const { return engine_->st().gamestate == eng::kIngame; }
  // Saves from the next tick on or not; the writer first finishes what it holds.
  void save(bool on) {
    engine_->writer.flush();
    eng::docommand(on ? "setnum(save;1)" : "setnum(save;0)");
  }
  // The old way: each save written by the tick itself.
  void withoutwriter() { plat::services().writer = nullptr; }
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
  plat::AsyncFileWriter& writer() { return engine_->writer; }

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<testing_support::HeadlessEngine> engine_;
};

// Ticks of the game at the benchmark's pace, each into the Times the choice names (which may
// first change the game, untimed).
template <typename Choose>
void runticks(benchmark::State& st, Game& game, Choose choose) {
  const auto pace = std::chrono::microseconds(st.range(0));
  auto next = Clock::now();
  for (auto _ : st) {
    Times& t = choose();
    next = std::max(next, Clock::now());  // the pace starts anew after a change of the game
    game.tick(t);
    st.SetIterationTime(t.us.back() / 1e6);
    next += pace;
    std::this_thread::sleep_until(next);
  }
}

// Both games in alternating blocks.
void BM_Tick(benchmark::State& st) {
  const fs::path parent = diskfolder();
  if (std::string why = notondisk(parent); !why.empty()) return st.SkipWithError(why.c_str());
  Game game(parent);
  if (!game.ready()) return st.SkipWithError("the generated game did not reach the game");
  Times none, saving;
  none.us.reserve(kTicks);
  saving.us.reserve(kTicks);
  int64_t ticks = 0;
  unsigned long long atstart = 0, stray = 0;  // the writes of the blocks without the save: none
  runticks(st, game, [&]() -> Times& {
    const bool on = (ticks / kBlock) % 2 == 1;
    if (ticks++ % kBlock == 0) {
      game.save(on);
      const unsigned long long written = game.writer().written();
      if (on) stray += written - atstart;
      atstart = written;
    }
    return on ? saving : none;
  });
  st.counters["files written"] = double(game.writer().written());
  st.counters["files written without the save"] = double(stray);
  report(st, "no save: ", nosave(st.range(0)) = std::move(none), nullptr);
  report(st, "save: ", saving, &nosave(st.range(0)));
}

// The old way, after BM_Tick: its ratios are to BM_Tick's game without the save.
void BM_TickSaveAtOnce(benchmark::State& st) {
  const fs::path parent = diskfolder();
  if (std::string why = notondisk(parent); !why.empty()) return st.SkipWithError(why.c_str());
  Game game(parent);
  if (!game.ready()) return st.SkipWithError("the generated game did not reach the game");
  game.save(true);
  game.withoutwriter();
  Times t;
  t.us.reserve(kTicksAtOnce);
  runticks(st, game, [&]() -> Times& { return t; });
  report(st, "", t, &nosave(st.range(0)));
}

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
    plat::systemFiles().writeAtomic(dir / "nums.sav", "n = " + std::to_string(++n) + "\r\n", error);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    st.SetIterationTime(us / 1e6);
    t.us.push_back(us);
  }
  report(st, "", t, nullptr);
  st.counters["min us"] = t.us.front();
}

BENCHMARK(BM_SyncWrite)->Iterations(500)->UseManualTime();
BENCHMARK(BM_Tick)->Arg(2000)->Arg(0)->Iterations(2 * kTicks)->UseManualTime();
BENCHMARK(BM_TickSaveAtOnce)->Arg(2000)->Arg(0)->Iterations(kTicksAtOnce)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
