// Ticks per second of the processing tick for a busy generated game: loaded by the headless
// driver like any game, its start cutscene starts 20 endless functions and 50 timers and then
// runs a command every tick. The tick's budget is 20 ms; the goal is at least 5000 ticks a
// second, a hundredfold headroom. The baseline, measured in the same run, is an idle tick of a
// generated game whose start cutscene is empty, so the ratio shows what the scripts cost on a
// shared, noisy machine.
//
// While a cutscene runs the timers are held (they count only while the room is shown and no
// scene runs), so here they cost only their test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/tempdir.h"
#include "support/testgame.h"
#include "shell/tick.h"

namespace {

constexpr int kFunctions = 20;
constexpr int kTimers = 50;
constexpr int kCutsceneLines = 100000;  // a command and a wait of one tick each: never runs out

std::string script(bool busy) {
  std::vector<gamelines::Lines> blocks;
  gamelines::Lines intro = {"//Cutscene intro"};
  if (busy) {
    for (int d = 1; d <= kFunctions; ++d) {
      std::string n = std::to_string(d);
      intro.push_back("function(count" + n + ";*)");
      blocks.push_back({"//Cutscene count" + n, "setnum(n" + n + ";+1)",
                        "if_num(n" + n + ";>1000000000){ setnum(n" + n + ";0) }"});
    }
    for (int k = 1; k <= kTimers; ++k) intro.push_back("timer(100000) setnum(fired;+1)");
    for (int i = 0; i < kCutsceneLines; ++i)
      intro.push_back("setnum(c;+1) setstring(s;line [c]) wait(0.02)");
  }
  blocks.insert(blocks.begin(), intro);
  return gamelines::text(gamelines::game003(blocks));
}

// A generated game loaded by the headless driver and brought into the game; each tick then
// moves the driver's clock on by 20 ms.
class Game {
 public:
  explicit Game(bool busy) {
    testing_support::TestGame game;
    game.texts["game.003"] = script(busy);
    testing_support::HeadlessOptions options = testing_support::writetestgame(dir_, game);
    options.tracing = false;  // play, not a test: nothing records the commands
    engine_ = std::make_unique<testing_support::HeadlessEngine>(options);
    engine_->rununtil([this] { return engine_->st().gamestate == eng::kIngame; }, 5000);
    engine_->ticks(5);
  }
  bool ready() const { return engine_->st().gamestate == eng::kIngame; }
  void tick() {
    engine_->clock.advance(20);
    eng::processgame();
  }

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<testing_support::HeadlessEngine> engine_;
};

double number(const std::string& name) { return testing_support::gameint(name).wert; }

void runticks(benchmark::State& st, bool busy) {
  Game game(busy);
  if (!game.ready()) {
    st.SkipWithError("the generated game did not reach the game");
    return;
  }
  for (auto _ : st) game.tick();
  // What ran, as a check that the scripts did their work: one cutscene line and one pass of
  // each function per tick.
  st.counters["cutscene lines"] = number("c");
  st.counters["function passes"] = number("n1");
  st.counters["ticks/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}

void BM_TickIdle(benchmark::State& st) { runticks(st, false); }
BENCHMARK(BM_TickIdle);

void BM_TickBusy(benchmark::State& st) { runticks(st, true); }
BENCHMARK(BM_TickBusy);

}  // namespace

BENCHMARK_MAIN();
