// Cost of resolving references and evaluating script arguments in a game-sized state: 1500
// variables, 300 character instances and 60 rooms of 20 objects. Every script argument and every
// on-screen text passes here, the texts once a tick. The baseline is copying the same text, so
// the ratio shows what the searches cost on top of plain string work on this machine.
#include <benchmark/benchmark.h>

#include <string>

#include "state/evalexpr.h"
#include "state/mainvars.h"
#include "state/substitute.h"

namespace {

void fillgame() {
  eng::resetstate();
  eng::Engine& e = eng::state();
  for (int i = 1; i <= 1500; ++i)
    e.gameints[i] = {"variable" + std::to_string(i), false, "", i, double(i)};
  for (int i = 1; i <= 300; ++i) e.roomchars[i].instance = "character" + std::to_string(i);
  e.roomcount = 60;
  for (int r = 1; r <= 60; ++r) {
    e.rooms[r].name = "room" + std::to_string(r);
    e.rooms[r].maxobj = 20;
    for (int o = 1; o <= 20; ++o)
      e.rooms[r].objekt[o].instance = "object" + std::to_string(r * 100 + o);
  }
  e.playername = "character300";
  e.currentroom = 1;
  e.walkcell = 20;
}

const std::string kText =
    "Score: [variable1500] of [variable750], at [charx:character300] in [obj:object6020]";

void BM_Baseline_CopyText(benchmark::State& s) {
  for (auto _ : s) {
    std::string copy = kText;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Baseline_CopyText);

void BM_SubstituteFourReferences(benchmark::State& s) {
  fillgame();
  for (auto _ : s) benchmark::DoNotOptimize(eng::substitutevars(kText, false));
}
BENCHMARK(BM_SubstituteFourReferences);

void BM_SubstituteUnknownName(benchmark::State& s) {
  fillgame();  // the worst case: every table searched to its end
  for (auto _ : s) benchmark::DoNotOptimize(eng::substitutevars("[nosuchvariable]", false));
}
BENCHMARK(BM_SubstituteUnknownName);

void BM_EvaluateRelativeExpression(benchmark::State& s) {
  fillgame();
  eng::state().exprfloat = 5;
  for (auto _ : s) benchmark::DoNotOptimize(eng::evalexpr("+[variable1500]*2-10:3"));
}
BENCHMARK(BM_EvaluateRelativeExpression);

}  // namespace

BENCHMARK_MAIN();
