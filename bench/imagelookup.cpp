// Picture lookup by key with a full image table (15100 slots), as the renderers do several
// times per drawn thing in every frame: through the key index, against the linear scan of the
// slot names it replaces, measured in the same run. Keys are found near the end of the table,
// where a scan costs the most, and missed altogether.
#include <benchmark/benchmark.h>

#include <string>

#include "render/imagelookup.h"
#include "state/imageslots.h"
#include "state/mainvars.h"

namespace {

std::string key(int k) {
  return "cha" + std::to_string(k % 127 + 1) + "_walk_frame_" + std::to_string(k);
}

void filltable() {
  eng::resetstate();
  for (int k = 1; k <= eng::kImageSlots; ++k) {
    eng::state().images[k].id = k;
    eng::setimagekey(k, key(k));
  }
}

int32_t scan(const std::string& wanted) {
  const auto& images = eng::state().images;
  for (int32_t k = 1; k <= eng::kImageSlots; ++k)
    if (images.get(k).name == wanted) return k;
  return -1;
}

const std::string hitkey = key(15000);

void BM_ScanHit(benchmark::State& s) {
  filltable();
  for (auto _ : s) benchmark::DoNotOptimize(scan(hitkey));
}
BENCHMARK(BM_ScanHit);

void BM_IndexHit(benchmark::State& s) {
  filltable();
  std::string prefix = hitkey.substr(0, hitkey.find('_'));
  std::string name = hitkey.substr(hitkey.find('_') + 1);
  for (auto _ : s) benchmark::DoNotOptimize(eng::imageindex(prefix, name, false));
}
BENCHMARK(BM_IndexHit);

void BM_ScanMiss(benchmark::State& s) {
  filltable();
  for (auto _ : s) benchmark::DoNotOptimize(scan("roo_nothing"));
}
BENCHMARK(BM_ScanMiss);

void BM_IndexMiss(benchmark::State& s) {
  filltable();
  for (auto _ : s) benchmark::DoNotOptimize(eng::imageindex("roo", "nothing", false));
}
BENCHMARK(BM_IndexMiss);

}  // namespace

BENCHMARK_MAIN();
