// Ticks per second of the processing tick for a busy game: 20 running functions, 50 counting
// timers and a running cutscene, each doing work every tick. The tick's budget is 20 ms; the goal
// is at least 5000 ticks a second, a hundredfold headroom. The baseline, measured in the same
// run, is an idle tick of the same game (nothing running), so the ratio shows what the scripts
// cost on a shared, noisy machine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "state/mainvars.h"
#include "world/processing.h"
#include "world/tickservices.h"

namespace {

constexpr int kFunctions = 20;
constexpr int kTimers = 50;
constexpr int kCutsceneLines = 500;

uint64_t fakems = 0;

void setupgame(bool busy) {
  eng::resetstate();
  eng::resettickhooks();
  eng::tickhooks().clockms = [] { return fakems += 20; };
  eng::Engine& s = eng::state();
  s.gamestate = "ingame";
  s.fadestate = "voll";
  s.pendingwalkto = {-1, -1};
  for (int32_t k = 1; k <= 106; ++k) s.cursorcolumns[k] = 1;
  s.roomchars[1].instance = "hero";
  s.roomchars[1].lookto = 999;
  s.roomchars[1].aktion = 1;
  s.playername = "hero";
  s.walkcell = 10;
  if (!busy) return;
  for (int d = 1; d <= kFunctions; ++d) {
    eng::Rfunction& f = s.scriptfunctions[d];
    f.scriptname = "count" + std::to_string(d);
    f.scriptpart = {"setnum(n" + std::to_string(d) + ";+1)", "if_num(n" + std::to_string(d) +
                    ";>1000000000){ setnum(n" + std::to_string(d) + ";0) }"};
    f.loopcount = -1;
  }
  // Timers that count but never fire while the benchmark runs.
  for (int k = 1; k <= kTimers; ++k) {
    s.timercommands[k] = "setnum(fired;+1)";
    s.timercounts[k] = 2000000000;
  }
  s.cutscenes[1].name = "intro";
  for (int i = 0; i < kCutsceneLines; ++i)
    s.cutscenes[1].skript.push_back("setnum(c;+1) setstring(s;line [c]) wait(0.02)");
}

// A cutscene of 500 lines lasts 1000 ticks; it starts over when it has ended.
void keepcutscene() {
  eng::Engine& s = eng::state();
  if (s.cutmode.incutscene) return;
  s.cutmode.incutscene = true;
  s.cutmode.name_of_scene = "intro";
  s.cutmode.position = {0, 1};
}

void BM_TickIdle(benchmark::State& st) {
  setupgame(false);
  for (auto _ : st) eng::processgame();
  st.counters["ticks/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickIdle);

void BM_TickBusy(benchmark::State& st) {
  setupgame(true);
  for (auto _ : st) {
    keepcutscene();
    eng::processgame();
  }
  st.counters["ticks/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickBusy);

}  // namespace

BENCHMARK_MAIN();
