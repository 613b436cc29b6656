// The whole game-data load, to "loadingdone", of a generated game with 50 rooms and 40 MB of
// media, next to Debian's `unzip -t` reading the archives the loader reads whole (game.dat,
// music.dat, fonts.dat) in the same run. The "ratio" counter is the load's time over unzip's.
// The host loads no pictures or sounds: the time is the loader's own (game files, defaults,
// archives, image batches from gfx.dat).
#include "gamefiles/loader.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "gamegen/gamegen.h"
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"
#include "platform/registry.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/benchmedia.h"
#include "support/gamelines.h"
#include "support/tempdir.h"
#include "unzipbaseline.h"

namespace {

namespace fs = std::filesystem;
using testing_support::noise;
using Clock = std::chrono::steady_clock;
using gamelines::Lines;

const std::string password = "bench-password-12345";

// 50 rooms with full walk maps and four objects each, 40 objects, 8 characters and instances,
// 30 items, a script per room.
void gamefiles(gamegen::GameDescription& g) {
  std::vector<Lines> blocks, scripts;
  for (int i = 0; i < 30; ++i) blocks.push_back(gamelines::itemblock("item" + std::to_string(i)));
  for (int i = 0; i < 40; ++i) blocks.push_back(gamelines::objectblock("obj" + std::to_string(i)));
  for (int i = 0; i < 8; ++i)
    blocks.push_back(gamelines::characterblock("char" + std::to_string(i)));
  for (int i = 0; i < 8; ++i)
    blocks.push_back(gamelines::roomcharblock("hero" + std::to_string(i),
                                              "char" + std::to_string(i), "room0", 100, 100, 1));
  for (int r = 0; r < 50; ++r) {
    std::vector<gamelines::RoomObj> objs;
    for (int o = 0; o < 4; ++o)
      objs.push_back({"o" + std::to_string(o), "obj" + std::to_string(r % 40)});
    blocks.push_back(
        gamelines::roomblock("room" + std::to_string(r), std::string(36864, '0'), objs));
    scripts.push_back(
        {"//Room room" + std::to_string(r), "on(enter)", "{", "  say(hello) (* hi *)", "}"});
  }
  Lines g1 = gamelines::game001();
  g1[gamelines::settingindex("flags")] = gamelines::at(10, "00000000");  // no taskbar
  g1[gamelines::settingindex("verb coin flag")] = "0";                   // no verb coin
  for (int f = 2; f <= 4; ++f) g1.insert(g1.begin() + 5, "GameFont;Arial;12;0;0;0;x;x;200");
  g.texts = {{"game.001", gamelines::text(g1)},
             {"game.002", gamelines::text(gamelines::game002(blocks))},
             {"game.003", gamelines::text(gamelines::game003(scripts))}};
}

void makegame(const fs::path& data) {
  constexpr size_t mb = 1 << 20;
  gamegen::GameDescription g;
  g.password = password;
  gamefiles(g);
  for (int i = 0; i < 4; ++i)
    g.music.push_back({"track" + std::to_string(i) + ".ogg", noise(5 * mb, i)});
  std::string fontdata = "1\n16\n16\n16\n14\n";
  for (int i = 0; i < 224; ++i) fontdata += "8\n";
  for (int i = 1; i <= 4; ++i)
    g.fonts.push_back({i,
                       {{"fontdata.00" + std::to_string(i), fontdata},
                        {"font" + std::to_string(i) + ".pn1", noise(mb / 2, 10 + i)}}});
  for (int i = 0; i < 50; ++i)
    g.gfx.push_back({"room" + std::to_string(i) + ".png", noise(mb / 4, 20 + i)});
  g.gfx.push_back({"bg.png", noise(1000, 99)});
  g.sfx.push_back({"step.wav", noise(mb / 2, 98)});
  gamegen::writeGame(g, data);
}

// The loader's host and the archives it opens through the registry; no canvas and no sound, so
// the figure is the files' and the archives' cost alone.
class NullHost : public eng::LoaderHost {
 public:
  NullHost() : archives_(plat::makeZipArchives([](const std::string&) {})) {
    plat::services().archives = archives_.get();
  }
  ~NullHost() override { plat::resetServices(); }
  void repaint() override {}
  void errorbox(const std::string&, const std::string& text) override { error = text; }
  void requestclose() override {}
  std::string error;

 private:
  std::unique_ptr<plat::Archives> archives_;
};

double loadseconds(const fs::path& root, std::string& error) {
  eng::resetstate();
  eng::Engine& e = eng::state();
  e.exefolder = root.string();
  e.tempfolder = (root / "temp").string();
  e.gamewidth = 640;
  e.gameheight = 480;
  NullHost host;
  const auto start = Clock::now();
  eng::readgamedata(host);
  const double t = std::chrono::duration<double>(Clock::now() - start).count();
  if (e.gamestate != eng::kLoadingdone) error = host.error.empty() ? "not loaded" : host.error;
  return t;
}

void BM_LoadToLoadingDoneVsUnzip(benchmark::State& state) {
  testing_support::TempDir tmp;
  makegame(tmp / "data");
  fs::create_directories(tmp / "temp");
  benchsupport::timeagainstunzip(state, tmp / "data", password, [&](std::string& error) {
    return loadseconds(tmp.path(), error);
  });
}
BENCHMARK(BM_LoadToLoadingDoneVsUnzip)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
