#include "world/video.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/archive.h"
#include "platform/filename.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/video.h"
#include "state/mainvars.h"
#include "state/writebehind.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// The longest video whose ticks (50 a second) `videoticks` holds.
constexpr int32_t kMaxVideoSeconds = INT32_MAX / 50;
// A length this little over a whole second is that second: a time base that cannot hold the
// length exactly (3 s read as 3.0000001) must not hold a video a second longer. Far below a
// tick, so no picture falls after the count.
constexpr long double kLengthSlack = 0.001L;

// The extension of the first movie pool entry named `name`; empty when there is none.
std::string movieextension(const std::string& name) {
  const Rmediaspeicher& pool = state().moviestore;
  for (long long k = 1; k <= pool.name.hi(); ++k)
    if (pool.name.get(k) == name) return pool.endung.get(k);
  return {};
}

}  // namespace

int32_t startvideo(const std::string& name, std::string& error) {
  const Engine& s = state();
  const std::string ext = movieextension(name);
  if (name.empty() || ext.empty()) {
    error = "no video '" + name + "' in the game";
    return 0;
  }
  plat::VideoPlayer* player = plat::services().video;
  if (!player) {
    error = "videos cannot be played here";
    return 0;
  }
  const std::string file = name + "." + ext;
  if (!plat::isPlainFileName(file)) {
    error = "'" + file + "' is no file name of the game";
    return 0;
  }
  const fs::path path = fs::path(s.tempfolder) / file;
  if (!plat::services().files->isFile(path))
    if (plat::Archives* archives = plat::services().archives)
      unpackinto(archives->open(fs::path(s.exefolder) / "data" / "movie.dat"), {file},
                 s.tempfolder);
  std::string why;
  if (!player->open(path, why)) {
    error = "'" + file + "' cannot be played: " + why;
    return 0;
  }
  player->play();
  return wholevideoseconds(player->durationSeconds());
}

// Rounded up, so that the count (and a script's wait for the video) never ends before the last
// picture: 2.4 s rounded to the nearest would stop the video at 2 s. A length beyond what
// `videoticks` counts (a damaged header) is cut there, so the tick still stops it; none, or
// one that is no number, gives a second, so the video is still shown and stopped.
int32_t wholevideoseconds(double length) {
  if (!(length > kLengthSlack)) return 1;
  if (length >= kMaxVideoSeconds) return kMaxVideoSeconds;
  return int32_t(std::ceil(static_cast<long double>(length) - kLengthSlack));
}

void stopvideo() {
  if (plat::VideoPlayer* player = plat::services().video) player->stop();
}

}  // namespace eng
