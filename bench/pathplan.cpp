// The engine's own planner against textbook A* on the same seeded maps: time and grid reads
// per plan (median, 99th percentile, maximum), how often the walker arrives, and how long its
// walk is against the shortest route. Machines are shared and noisy, so the table also gives
// the engine planner's figures as ratios to A*'s measured in the same run.
//
// Goals: the engine planner's 99th percentile at most 3x A*'s, its maximum under 2 ms (a tenth
// of a tick), and walks within 5 % of the shortest route on room-like maps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/walkmaps.h"
#include "world/pathplanner_guarded.h"
#include "world/walkstep.h"

namespace {

using eng::Cell;
using testing_support::MapKind;
using testing_support::WalkMap;

constexpr int kseeds = 60;   // maps of each kind
constexpr int kerrands = 3;  // walks on each map
constexpr int krepeats = 3;  // each plan's time is the least of this many runs

struct Errand {
  const WalkMap* map;
  eng::WalkView view;
  MapKind kind;
  Cell start, target;
  double shortest;  // < 0: cannot be reached
};

struct MapSet {
  std::vector<std::unique_ptr<WalkMap>> maps;
  std::vector<Errand> errands;
};

const MapSet& mapset() {
  static const MapSet set = [] {
    MapSet s;
    auto grid = std::make_unique<eng::PlanGrid>();
    for (MapKind kind : {MapKind::clutter, MapKind::islands, MapKind::serpentine})
      for (uint32_t seed = 1; seed <= kseeds; ++seed) {
        s.maps.push_back(std::make_unique<WalkMap>(
            testing_support::makemap(kind, seed, static_cast<int>(seed % 36))));
        const WalkMap& map = *s.maps.back();
        eng::WalkView view = map.view();
        if (seed % 2 == 1) testing_support::crowd(view, seed, seed % 4 == 1);
        grid->build(view);
        for (const auto& e : testing_support::errands(map, seed * 31, kerrands)) {
          if (eng::stepblocked(view, e.start) || grid->blocked(e.target)) continue;
          const double len =
              testing_support::lengthto(testing_support::shortestlengths(view, e.start), e.target);
          s.errands.push_back({&map, view, kind, e.start, e.target, len});
        }
      }
    return s;
  }();
  return set;
}

struct Sample {
  double us;
  uint64_t reads;
};

// Times every plan of the planner it wraps.
class TimedPlanner : public eng::PathPlanner {
 public:
  explicit TimedPlanner(eng::PathPlanner& inner) : inner_(inner) {}
  eng::PlanOutcome plan(const eng::PlanGrid& grid, eng::WalkerPlan& w, Cell start, Cell target,
                        bool targetblocked) override {
    const uint64_t reads = grid.reads;
    const auto t0 = std::chrono::steady_clock::now();
    const eng::PlanOutcome r = inner_.plan(grid, w, start, target, targetblocked);
    const auto t1 = std::chrono::steady_clock::now();
    samples.push_back(
        {std::chrono::duration<double, std::micro>(t1 - t0).count(), grid.reads - reads});
    return r;
  }
  std::vector<Sample> samples;

 private:
  eng::PathPlanner& inner_;
};

struct Figures {
  std::vector<Sample> plans;
  int reachable = 0, arrived = 0, unfinished = 0;
  double roomratio = 0, roommax = 0, allratio = 0;
  int roomwalks = 0, allwalks = 0;
};

Figures measure(eng::PathPlanner& planner) {
  Figures f;
  for (int rep = 0; rep < krepeats; ++rep) {
    TimedPlanner timed(planner);
    Figures run;
    for (const Errand& e : mapset().errands) {
      const int bound = e.shortest >= 0 ? static_cast<int>(4 * e.shortest) + 50 : 2000;
      const auto r = testing_support::walk(e.view, timed, e.start, e.target, bound);
      if (!r.stopped) ++run.unfinished;
      if (e.shortest < 0) continue;
      ++run.reachable;
      if (!r.arrived) continue;
      ++run.arrived;
      const double ratio = e.shortest > 0 ? r.length / e.shortest : 1.0;
      run.allratio += ratio;
      ++run.allwalks;
      if (e.kind == MapKind::islands) {
        run.roomratio += ratio;
        run.roommax = std::max(run.roommax, ratio);
        ++run.roomwalks;
      }
    }
    if (rep == 0) {
      run.plans = timed.samples;
      f = run;
      continue;
    }
    // Walks are deterministic, so the same plans come in the same order every run.
    for (size_t i = 0; i < f.plans.size() && i < timed.samples.size(); ++i)
      f.plans[i].us = std::min(f.plans[i].us, timed.samples[i].us);
  }
  return f;
}

template <class T>
T percentile(std::vector<T> v, double p) {
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
  return v[i];
}

struct Row {
  std::string name;
  Figures f;
  double t50, t99, tmax;
  uint64_t r50, r99, rmax;
};

Row row(const std::string& name, const Figures& f) {
  std::vector<double> t;
  std::vector<uint64_t> r;
  for (const Sample& s : f.plans) {
    t.push_back(s.us);
    r.push_back(s.reads);
  }
  return {name,
          f,
          percentile(t, 0.5),
          percentile(t, 0.99),
          percentile(t, 1.0),
          percentile(r, 0.5),
          percentile(r, 0.99),
          percentile(r, 1.0)};
}

void printtable() {
  auto wallfollow = std::make_unique<eng::WallFollowPlanner>();
  auto astar = std::make_unique<eng::AstarPlanner>();
  auto guarded = std::make_unique<eng::GuardedPlanner>();
  const Row rows[] = {row("engine (wall followers)", measure(*wallfollow)),
                      row("A* + string-pulling", measure(*astar)),
                      row("engine + A* fallback", measure(*guarded))};
  std::printf(
      "\n%zu walks on %d maps (clutter 0-35 %%, rooms with islands, serpentine; every "
      "other map crowded)\n\n",
      mapset().errands.size(), 3 * kseeds);
  std::printf(
      "| planner | plans | time us p50 | p99 | max | reads p50 | p99 | max | arrived | "
      "unfinished | length/shortest rooms (max) | all |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const Row& r : rows)
    std::printf(
        "| %s | %zu | %.1f | %.1f | %.1f | %llu | %llu | %llu | %d/%d (%.1f %%) | %d | "
        "%.3f (%.3f) | %.3f |\n",
        r.name.c_str(), r.f.plans.size(), r.t50, r.t99, r.tmax,
        static_cast<unsigned long long>(r.r50), static_cast<unsigned long long>(r.r99),
        static_cast<unsigned long long>(r.rmax), r.f.arrived, r.f.reachable,
        100.0 * r.f.arrived / std::max(1, r.f.reachable), r.f.unfinished,
        r.f.roomratio / std::max(1, r.f.roomwalks), r.f.roommax,
        r.f.allratio / std::max(1, r.f.allwalks));
  const Row& e = rows[0];
  const Row& a = rows[1];
  const Row& g = rows[2];
  std::printf(
      "\nengine/A* p99 time %.2fx (goal <= 3), reads %.2fx; engine max %.3f ms (goal < 2)"
      "; guarded p99 %.2fx, max %.3f ms; rooms walked %.3f of shortest (goal <= 1.05)\n",
      e.t99 / a.t99, static_cast<double>(e.r99) / std::max<uint64_t>(1, a.r99), e.tmax / 1000,
      g.t99 / a.t99, g.tmax / 1000, g.f.roomratio / std::max(1, g.f.roomwalks));
}

// Google Benchmark's own figures: the first plan of every walk, grid build included, and the
// grid build alone as the baseline both planners share.
void firstplans(benchmark::State& state, eng::PathPlanner& planner, bool planning) {
  auto grid = std::make_unique<eng::PlanGrid>();
  const auto& errands = mapset().errands;
  size_t i = 0;
  uint64_t reads = 0;
  for (auto _ : state) {
    const Errand& e = errands[i++ % errands.size()];
    eng::WalkerPlan w;
    w.walkto = e.target;
    if (planning)
      eng::findpath(e.view, w, e.start, e.target, planner, *grid);
    else
      grid->build(e.view);
    reads += grid->reads;
    benchmark::DoNotOptimize(w.stepcount);
  }
  state.counters["reads/plan"] =
      benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kAvgIterations);
}

void BM_GridBuild(benchmark::State& state) {
  auto p = std::make_unique<eng::AstarPlanner>();
  firstplans(state, *p, false);
}
void BM_EnginePlanner(benchmark::State& state) {
  auto p = std::make_unique<eng::WallFollowPlanner>();
  firstplans(state, *p, true);
}
void BM_Astar(benchmark::State& state) {
  auto p = std::make_unique<eng::AstarPlanner>();
  firstplans(state, *p, true);
}
void BM_Guarded(benchmark::State& state) {
  auto p = std::make_unique<eng::GuardedPlanner>();
  firstplans(state, *p, true);
}
BENCHMARK(BM_GridBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePlanner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Astar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Guarded)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printtable();
  return 0;
}
