// Unpacking what the loader reads whole (game.dat into memory, music.dat and fonts.dat to the
// disk) from a generated game with 40 MB of media, next to Debian's `unzip -t` reading the same
// archives in the same run. The "ratio" counter is our time over unzip's.
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "gamefiles/password.h"
#include "gamegen/gamegen.h"
#include "support/benchmedia.h"
#include "support/tempdir.h"
#include "unzipbaseline.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::noise;

// Shared by the generated archives, by setPassword before the music and font extractions, and by
// the unzip baseline, so both sides read the same encrypted archives.
const std::string password = "bench-password-12345";

// The media comes to 36 MB: four 5 MB tracks, four 0.5 MB font pictures, twenty 0.5 MB room
// pictures and eight 0.5 MB sounds. The texts add 2.7 million bytes. No two files share a second
// argument to noise (0–3, 11–14, 20–39, 40–47).
void makeGame(const fs::path& data) {
  constexpr size_t mb = 1 << 20;
  gamegen::GameDescription g;
  g.password = password;
  g.texts = {{"game.001", std::string(200000, 'x')},
             {"game.002", std::string(2000000, 'y')},
             {"game.003", std::string(500000, 'z')}};
  for (int i = 0; i < 4; ++i)
    g.music.push_back({"track" + std::to_string(i) + ".ogg", noise(5 * mb, i)});
  for (int i = 1; i <= 4; ++i)
    g.fonts.push_back({i,
                       {{"fontdata.00" + std::to_string(i), "1\r\n"},
                        {"font" + std::to_string(i) + ".pn1", noise(mb / 2, 10 + i)}}});
  for (int i = 0; i < 20; ++i)
    g.gfx.push_back({"room" + std::to_string(i) + ".png", noise(mb / 2, 20 + i)});
  for (int i = 0; i < 8; ++i)
    g.sfx.push_back({"sound" + std::to_string(i) + ".wav", noise(mb / 2, 40 + i)});
  gamegen::writeGame(g, data);
}

double ourSeconds(const fs::path& data, const fs::path& scratch) {
  auto start = Clock::now();
  // The string callback is an empty lambda, so whatever the archives report through it is dropped.
  auto archives = plat::makeZipArchives([](const std::string&) {});
  auto& game = archives->open(data / "game.dat");
  // game.dat's three texts are read whole before the password is set. Only music.dat and fonts.dat
  // are extracted after setPassword.
  for (const char* name : {"game.001", "game.002", "game.003"})
    benchmark::DoNotOptimize(game.read(name));
  archives->setPassword(password);
  // Every timed pass extracts into the same scratch directories that the benchmark created
  // beforehand.
  archives->open(data / "music.dat").extract({"*.*"}, scratch / "music");
  archives->open(data / "fonts.dat").extract({"*.*"}, scratch / "fonts");
  // The time covers building the archive set and opening each archive, not just the reads.
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LoaderArchivesVsUnzip(benchmark::State& state) {
  testing_support::TempDir tmp;
  makeGame(tmp / "data");
  fs::create_directories(tmp / "scratch" / "music");
  fs::create_directories(tmp / "scratch" / "fonts");
  // The error string is left untouched, since ourSeconds reports no failures.
  benchsupport::timeagainstunzip(state, tmp / "data", password, [&](std::string&) {
    return ourSeconds(tmp / "data", tmp / "scratch");
  });
}
// With manual time, the reported figure comes from timeagainstunzip, not Google Benchmark's clock.
BENCHMARK(BM_LoaderArchivesVsUnzip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
