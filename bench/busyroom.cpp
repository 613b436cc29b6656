// Ticks per second of a busy room: the busy game of the tick benchmark (its
// start cutscene starts 20 endless functions and 50 timers and runs a command
// every tick) with its room shown and filled: a 192 × 96 walk map with islands
// of obstacles and 40 scripted cells, 60 room objects, and 10 characters that
// each walk to a new seeded target whenever they arrive. The baseline, measured
// in the same run, is the idle tick of a generated game with an empty start
// cutscene. The tick's budget is 20 ms; the goal is at least 5000 ticks a
// second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "shell/tick.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/tempdir.h"
#include "support/testgame.h"
#include "support/walkmaps.h"

namespace {

constexpr int kFunctions = 20;
constexpr int kTimers = 50;
constexpr int kCutsceneLines = 100000;
constexpr int kWalkers = 10;
constexpr int kObjects = 60;
constexpr int kScriptedCells = 40;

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

class Game {
 public:
  explicit Game(bool busy) : busy_(busy) {
    testing_support::TestGame game;
    game.texts["game.003"] = script(busy);
    testing_support::HeadlessOptions options = testing_support::writetestgame(dir_, game);
    options.tracing = false;
    engine_ = std::make_unique<testing_support::HeadlessEngine>(options);
    engine_->rununtil([this] { return engine_->st().gamestate == eng::kIngame; }, 5000);
    engine_->ticks(5);
    if (busy) fillroom();
  }
  bool ready() const { return engine_->st().gamestate == eng::kIngame; }
  void tick() {
    engine_->clock.advance(20);
    eng::processgame();
    if (busy_) sendarrived();
  }
  int arrivals = 0;

 private:
  // The room shown, its walk map and objects, and the walkers standing on free
  // cells.
  void fillroom() {
    eng::Engine& s = engine_->st();
    map_ = testing_support::makemap(testing_support::MapKind::islands, 7);
    eng::Rroom& room = s.rooms[1];
    room.width = 1536;
    room.height = 768;
    for (int x = 1; x <= 192; ++x)
      for (int y = 1; y <= 96; ++y) room.walkmap.setblocked(x, y, map_.blocked(x, y));
    for (int k = 0; k < kScriptedCells; ++k) {
      eng::point c = freecell();
      room.walkmap.sethas_script(c.X, c.Y, 1);
      room.walkmap.scriptref(c.X, c.Y) = {"setnum(cellhits;+1)"};
    }
    for (int k = 1; k <= kObjects; ++k) {
      room.objekt[k].instance = "o" + std::to_string(k);
      room.objekt[k].position = {float(k * 20), float(k * 10)};
      room.objekt[k].zustand = 1;
    }
    room.maxobj = kObjects;
    s.walkcell = 8;
    s.characters[1].name = "walker";
    s.characters[1].walkspeed = 4;
    for (int i = 1; i <= kWalkers; ++i) {
      eng::Rroomchar& c = s.roomchars[i];
      c.instance = "w" + std::to_string(i);
      c.source = "walker";
      c.sourcenum = 1;
      c.iswhere = room.name;
      c.moveable = true;
      c.zoom = 1.0;
      c.startdirection = 1;
      c.aktion = 1;
      c.lookto = 999;
      c.boredcount1 = 1000;
      c.lastwalkto = {-1, -1};
      const eng::point at = freecell();
      c.position = {float(at.X * 8 - 4), float(at.Y * 8 - 4)};
      c.walkto = freecell();
    }
    s.playername = "w1";
    s.currentroom = 1;
    s.fadestate = eng::kFadeFull;
  }

  eng::point freecell() {
    std::uniform_int_distribution<int> x(1, 192), y(1, 96);
    for (;;) {
      eng::point p{x(rng_), y(rng_)};
      if (!map_.blocked(p.X, p.Y)) return p;
    }
  }

  // A walker standing on its target (or where the planner stopped it) gets a
  // new one.
  void sendarrived() {
    eng::Engine& s = engine_->st();
    for (int i = 1; i <= kWalkers; ++i) {
      eng::Rroomchar& c = s.roomchars[i];
      const eng::point at{int(c.position.x / 8) + 1, int(c.position.y / 8) + 1};
      if (c.walkpixel != eng::floatpoint{0, 0} || at != c.walkto) continue;
      c.walkto = freecell();
      ++arrivals;
    }
  }

  bool busy_;
  std::mt19937 rng_{12345};
  testing_support::WalkMap map_;
  testing_support::TempDir dir_;
  std::unique_ptr<testing_support::HeadlessEngine> engine_;
};

void runticks(benchmark::State& st, bool busy) {
  Game game(busy);
  if (!game.ready()) {
    st.SkipWithError("the generated game did not reach the game");
    return;
  }
  for (auto _ : st) game.tick();
  st.counters["arrivals"] = game.arrivals;
  st.counters["cell scripts"] = busy ? testing_support::gameint("cellhits").wert : 0;
  st.counters["ticks/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}

void BM_TickIdle(benchmark::State& st) { runticks(st, false); }
BENCHMARK(BM_TickIdle);

void BM_BusyRoom(benchmark::State& st) { runticks(st, true); }
BENCHMARK(BM_BusyRoom);

}  // namespace

BENCHMARK_MAIN();
