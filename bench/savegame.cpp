// Saving and loading a large game: 60 rooms with 20 objects each (1,200 room objects), 150
// items, and the script, text and effect records every save holds. Saving is measured against
// writing the same bytes the plain safe way (write, sync the file, sync its folder) in the same
// run ("ratio": the save's time over the plain write's; the goal is at most 2). Loading reads,
// checks and applies the file, without the fade before it (goal: under one 20 ms tick).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "gamefiles/savefile.h"
#include "gamefiles/savegame.h"
#include "gamefiles/savewrite.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "state/mainvars.h"
#include "state/state.h"
#include "state/statenames.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void makegame(const testing_support::TempDir& tmp) {
  eng::resetstate();
  plat::resetServices();
  plat::services().files = &plat::systemFiles();
  eng::Engine& e = eng::state();
  e.userfolder = (tmp / "user").string();
  e.tempfolder = tmp.path().string();
  e.fadestate = eng::kFadeEmpty;
  e.roomcount = 60;
  for (int r = 1; r <= 60; ++r) {
    eng::Rroom& room = e.rooms[r];
    room.name = "room" + std::to_string(r);
    room.walkmap.fill(0, 0);
    for (int y = 1; y <= 96; y += 3)
      for (int x = 1; x <= 192; ++x) room.walkmap.setblocked(x, y, 1);
    room.maxobj = 20;
    for (int o = 1; o <= 20; ++o) {
      room.objekt[o].instance = "obj" + std::to_string(o);
      room.objekt[o].position = {float(o * 10), float(o * 5)};
      room.objekt[o].movespeed = 1.5;
    }
  }
  for (int i = 1; i <= 150; ++i) e.items[i].name = "item" + std::to_string(i);
  for (int c = 1; c <= 100; ++c) e.cutscenes[c].name = "script" + std::to_string(c);
  for (int v = 1; v <= 300; ++v) e.gameints[v] = {"var" + std::to_string(v), false, "", v, 0.5};
  for (int c = 1; c <= 10; ++c) e.roomchars[c].instance = "hero" + std::to_string(c);
}

// The same bytes written the plain safe way, the least any save that survives a crash costs:
// one write, a sync of the file, and a sync of its folder so that the file's entry lasts too
// (the save syncs the folder after its rename as well).
double plainwrite(const fs::path& file, const std::string& bytes) {
  const auto t0 = Clock::now();
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  ::fsync(fd);
  ::close(fd);
  int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) std::abort();
  ::fsync(dir);
  ::close(dir);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_SaveGame(benchmark::State& st) {
  testing_support::TempDir tmp;
  makegame(tmp);
  const std::string bytes = eng::composesavegame();
  double save = 0, plain = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    if (!eng::writesavegame(1)) st.SkipWithError("not saved");
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    save += took;
    plain += plainwrite(tmp / "plain.sav", bytes);
    st.SetIterationTime(took);
  }
  st.counters["bytes"] = static_cast<double>(bytes.size());
  st.counters["ratio"] = save / plain;
}
BENCHMARK(BM_SaveGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Composing the bytes alone: the save's own share of its time, without the file system's.
void BM_ComposeSave(benchmark::State& st) {
  testing_support::TempDir tmp;
  makegame(tmp);
  for (auto _ : st) benchmark::DoNotOptimize(eng::composesavegame());
}
BENCHMARK(BM_ComposeSave)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LoadGame(benchmark::State& st) {
  testing_support::TempDir tmp;
  makegame(tmp);
  if (!eng::writesavegame(1)) st.SkipWithError("not saved");
  for (auto _ : st) {
    if (!eng::loadsavedgame(1).loaded) st.SkipWithError("not loaded");
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
