// Commands per second of the script interpreter: a main script of 10,000 mixed commands
// (number and text variables, conditions met and unmet, expressions with references) read
// through getnextcommand and run through docommand. The baseline, measured in the same run,
// only lower-cases each line and takes its argument text (the least any reader does), so the
// ratio of the two rates stays comparable on a shared, noisy machine.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "scripting/dispatch.h"
#include "scripting/fetch.h"
#include "state/fields.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/statenames.h"

namespace {

constexpr int kCommands = 10000;

// Ten commands a round; conditions count as commands of their own.
const char* const kRound[] = {
    "setnum(count;+1)",
    "setnum(double;[count]*2)",
    "if_num(count;>5)",
    "setnum(big;[double]-7/2)",
    "ifnot_bool(flag;true)",
    "setbool(flag;false)",
    "setstring(label;Round [count] of [double])",
    "if_string(label;nothing)",
    "{ setnum(never;1) }",
    "setnum(rest;[big]:3+[count])",
};

void loadscript() {
  eng::resetstate();
  eng::Engine& s = eng::state();
  s.cutscenes[1].name = "main";
  std::vector<std::string>& lines = s.cutscenes[1].skript;
  for (int i = 0; i < kCommands; ++i) lines.push_back(kRound[i % 10]);
  s.mainscriptindex = 1;
}

// One pass over the main script: all 10,000 commands, conditions and skipped ones included.
int64_t pass() {
  eng::Engine& s = eng::state();
  s.maincursor = {0, 1};
  for (;;) {
    s.alreadyfetched = false;
    s.currentline = eng::getnextcommand(eng::kSourceMain);
    if (s.currentline == eng::kSourceEnd) return kCommands;
    eng::runfrom(eng::kSourceMain, s.currentline);
  }
}

void BM_Baseline(benchmark::State& st) {
  loadscript();
  const std::vector<std::string>& lines = eng::state().cutscenes[1].skript;
  int64_t total = 0;
  for (auto _ : st) {
    for (const std::string& line : lines)
      benchmark::DoNotOptimize(eng::bracketarg(eng::lowercase(line)));
    total += kCommands;
  }
  st.counters["commands/s"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
}

void BM_ReadAndRun(benchmark::State& st) {
  loadscript();
  int64_t total = 0;
  for (auto _ : st) total += pass();
  st.counters["commands/s"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
