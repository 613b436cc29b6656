// Resident memory of the engine state: a fresh one, and one filled like a mid-sized game
// (60 rooms with walk maps, 1200 room objects, 400 objects with 2 animated states, 40 characters
// with 16 animations, 150 items with all their frames). Goals: fresh at most 16 MB, filled at
// most 32 MB, both for the whole process. The baseline is the process before any state exists,
// measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "state/loadtime.h"
#include "state/mainvars.h"

namespace {

double residentmb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// Long enough to live on the heap, as real image names and script lines do.
std::string name(const char* kind, int a, int b = 0) {
  return std::string(kind) + "_" + std::to_string(a) + "_" + std::to_string(b) + "_picture";
}

void fillframes(auto& frames, int anim, int perstate, const char* kind, int owner) {
  for (int f = 1; f <= perstate; ++f) {
    eng::Rframe& fr = frames[(anim - 1) * perstate + f];
    fr.image1 = name(kind, owner, anim * 100 + f);
    fr.x1 = f;
  }
}

void fillgame() {
  eng::Engine& s = eng::state();
  for (int r = 1; r <= 60; ++r) {
    eng::Rroom& room = s.rooms[r];
    room.name = name("room", r);
    room.mainimage = name("roomimage", r);
    room.walkmap.fill(1, 0);
    for (int x = 10; x <= 180; ++x)
      for (int y = 40; y <= 90; ++y) room.walkmap.setblocked(x, y, 0);
    room.walkmap.sethas_script(20, 50, 1);
    room.walkmap.scriptref(20, 50).push_back("on enter { showinfo(stepped on a creaky board) }");
    for (int o = 1; o <= 20; ++o) {
      eng::Rroomobj& ro = room.objekt[o];
      ro.instance = name("instance", r, o);
      ro.source = name("object", (r * 20 + o) % 400 + 1);
      ro.skript = {"on click {", "  walkto(self;10;10)", "}"};
      eng::loadroomobjvalues(ro);
    }
    room.maxobj = 20;
    eng::loadroomvalues(room);
  }
  s.roomcount = 60;
  for (int o = 1; o <= 400; ++o) {
    eng::Robj& obj = s.objects[o];
    obj.name = name("object", o);
    for (int st = 1; st <= 2; ++st) fillframes(obj.frame, st, 30, "objframe", o);
    eng::loadobjectvalues(obj);
  }
  for (int c = 1; c <= 40; ++c) {
    eng::Rcharacter& ch = s.characters[c];
    ch.name = name("character", c);
    for (int a = 1; a <= 16; ++a) fillframes(ch.frame, a, 30, "charframe", c);
    eng::loadcharactervalues(ch);
    eng::Rroomchar& rc = s.roomchars[c];
    rc.instance = name("instance", c);
    rc.startdirection = 1;
    rc.sourcenum = c;
    eng::loadroomcharvalues(rc, ch);
  }
  s.roomcharcount = 40;
  for (int i = 1; i <= 150; ++i) {
    eng::RItem& it = s.items[i];
    it.name = name("item", i);
    for (int k = 1; k <= 500; ++k) it.frame[k] = name("itemframe", i, k);
    it.skript = {"on look {", "  showinfo(an item)", "}"};
    eng::loaditemvalues(it);
  }
  s.itemcount = 150;
}

double baselinemb = 0;

void BM_FreshState(benchmark::State& st) {
  for (auto _ : st) {
    eng::resetstate();
    benchmark::DoNotOptimize(&eng::state());
  }
  double rss = residentmb();
  st.counters["resident_MB"] = rss;
  st.counters["over_baseline_MB"] = rss - baselinemb;
  st.counters["goal_ratio"] = rss / 16.0;  // at most 1
}

void BM_FilledState(benchmark::State& st) {
  for (auto _ : st) {
    eng::resetstate();
    fillgame();
  }
  double rss = residentmb();
  st.counters["resident_MB"] = rss;
  st.counters["over_baseline_MB"] = rss - baselinemb;
  st.counters["goal_ratio"] = rss / 32.0;  // at most 1
}

// The cost of a fresh state against the cost of the baseline allocation of the same size, zeroed.
void BM_ResetState(benchmark::State& st) {
  for (auto _ : st) eng::resetstate();
}

void BM_BaselineZeroedBlock(benchmark::State& st) {
  for (auto _ : st) {
    auto block = std::make_unique<char[]>(sizeof(eng::Engine));
    benchmark::DoNotOptimize(block.get());
  }
}

BENCHMARK(BM_FreshState)->Iterations(1);
BENCHMARK(BM_FilledState)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineZeroedBlock);
BENCHMARK(BM_ResetState);

}  // namespace

int main(int argc, char** argv) {
  baselinemb = residentmb();
  std::printf("baseline resident (no engine state): %.2f MB\n", baselinemb);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
