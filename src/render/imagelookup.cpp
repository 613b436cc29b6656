#include "render/imagelookup.h"

#include <filesystem>
#include <system_error>

#include "platform/filename.h"
#include "state/imageslots.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/names.h"

namespace eng {

namespace {

int32_t loadfromscratch(const std::string& key, const std::string& name) {
  Engine& st = state();
  std::string file = imagefilename(name);
  if (file == "-1") return -1;
  if (!plat::isPlainFileName(file)) {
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
