#include "render/imagelookup.h"

#include <filesystem>
#include <system_error>

#include "state/imageslots.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"

namespace eng {

namespace {

// A pool name is one file name in the scratch folder, nothing that reaches elsewhere.
bool plainfilename(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

// The file name of the pool entry whose base name is `lowername`, or empty.
std::string poolfilename(const std::string& lowername) {
  const Rmediaspeicher& pool = state().imagestore;
  for (int32_t k = 1; k <= pool.name.hi(); ++k) {
    if (!pool.name.allocated(k)) continue;  // an absent block holds only empty names
    if (pool.name.get(k) == lowername) return pool.name.get(k) + "." + pool.endung.get(k);
  }
  return {};
}

int32_t loadfromscratch(const std::string& key, const std::string& name) {
  Engine& st = state();
  std::string file = poolfilename(lowercase(name));
  if (file.empty()) return -1;
  if (!plainfilename(file)) {
    if (st.imagekeys.badfilenames.insert(file).second)
      syslog("Image \"" + file + "\" is not a plain file name and is not loaded.");
    return -1;
  }
  std::filesystem::path path = std::filesystem::path(st.tempfolder) / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return -1;
  return addimage(key, path);
}

}  // namespace

int32_t imageindex(const std::string& prefix, const std::string& name, bool load) {
  if (name.empty()) return -1;
  std::string key = prefix + "_" + name;
  int32_t slot = imageslotofkey(key);
  if (slot != -1 || !load) return slot;
  return loadfromscratch(key, name);
}

double zoomstep() {
  Engine& st = state();
  int32_t z = st.rooms.has(st.currentroom) ? st.rooms.get(st.currentroom).zoomfactor : 0;
  return z >= 1 && z <= 9 ? z / 100.0 : 0.03;
}

bool charflagtest(int32_t character, uint8_t facing) {
  return state().characters.get(character).useleft || facing != 3;
}

}  // namespace eng
