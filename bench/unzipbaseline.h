// The loading benchmarks' common loop: time our own work, then Debian's `unzip -t` over the
// archives the loader reads whole (game.dat, music.dat, fonts.dat), in the same iteration, so
// the "ratio" counter (our time over unzip's) compares runs on one machine under one load.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "support/benchmedia.h"

namespace benchsupport {

// ours(error) returns its seconds; a non-empty error ends the run with that message.
template <typename Ours>
void timeagainstunzip(benchmark::State& state, const std::filesystem::path& data,
                      const std::string& password, Ours ours) {
  double oursum = 0, theirsum = 0;
  for (auto _ : state) {
    std::string error;
    const double t = ours(error);
    const double u =
        testing_support::unziptestseconds(data, {"game.dat", "music.dat", "fonts.dat"}, password);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    if (u < 0) return state.SkipWithError("unzip -t failed or is missing");
    state.SetIterationTime(t);
    oursum += t;
    theirsum += u;
  }
  state.counters["unzip_ms"] =
      benchmark::Counter(theirsum * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = oursum / theirsum;
}

}  // namespace benchsupport
