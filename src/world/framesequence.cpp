/*
 * Loads a named frame-sequence animation. It unpacks the gfx.dat entries that start with the name
 * into the scratch ani folder, lists the matching files there, sorts them by an upper-cased key,
 * and appends each one to movie as an image slot. sequencenameusable rejects the name before any
 * folder is made.
 */
#include "world/framesequence.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/archive.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "state/imageslots.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/writebehind.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// ASCII capitals only: the order games were made against compares the names' bytes after the
// letters a to z became capitals, so "_" sorts after every letter.
std::string upperkey(std::string name) {
  for (char& ch : name)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return name;
}

std::vector<std::string> framefiles(const fs::path& folder, const std::string& name) {
  std::vector<std::string> files;
  for (const std::string& f : listfolder(folder))
    if (f.starts_with(name) && plat::services().files->isFile(folder / f)) files.push_back(f);
  // The sort is stable, so names that differ only in case keep their listing order.
  std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return upperkey(a) < upperkey(b);
  });
  return files;
}

}  // namespace

bool sequencenameusable(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

int32_t loadsequenceframes(const std::string& name) {
  Engine& s = state();
  if (!sequencenameusable(name)) return 0;
  const fs::path folder = fs::path(s.tempfolder) / "ani";
  std::string error;
  if (!plat::services().files->makeFolder(folder, error)) {
    syslog("playanimation: the folder for the frames cannot be made: " + error);
    return 0;
  }
  if (plat::Archives* archives = plat::services().archives)
    unpackinto(archives->open(fs::path(s.exefolder) / "data" / "gfx.dat"), {name + "*"}, folder);
  std::vector<std::string> files = framefiles(folder, name);
  // The cap applies to this call only, not to frames already counted in movie.
  if (files.size() > size_t(kMaxSequenceFrames)) {
    syslog("playanimation: " + name + " has " + std::to_string(files.size()) +
           " frames; the first 500 are shown");
    files.resize(kMaxSequenceFrames);
  }
  Rmovie& m = s.movie;
  for (const std::string& f : files) {
    // Frames are appended after movie's current count, so loading again without stopping adds to
    // the existing frames.
    ++m.count;
    m.images[m.count] = addimage("ani_" + f, folder / f);
  }
  return m.count;
}

}  // namespace eng
