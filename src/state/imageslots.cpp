#include "state/imageslots.h"

#include "platform/canvas.h"
#include "platform/closewatch.h"
#include "platform/filename.h"
#include "platform/registry.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/textfile.h"

namespace eng {

namespace {

void unindex(const std::string& key, int32_t slot) {
  auto& slots = state().imagekeys.slots;
  auto it = slots.find(key);
  if (it == slots.end()) return;
  it->second.erase(slot);
  if (it->second.empty()) slots.erase(it);
}

plat::ImageList* imagelist() {
  plat::Canvas* c = plat::services().canvas;
  return c ? &c->images() : nullptr;
}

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
  if (!isfile(path)) return -1;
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

int32_t freeimageslot() {
  const auto& images = state().images;
  for (int32_t k = 1; k <= kImageSlots; ++k)
    if (images.get(k).id == -1) return k;
  return -1;
}

int32_t addimage(const std::string& key, const std::filesystem::path& file) {
  Engine& st = state();
  if (st.imagekeys.undecodable.contains(file.string())) return -1;
  int32_t slot = freeimageslot();
  if (slot == -1) {
    // Loading into a spare entry anyway would leak a picture on every call: load nothing.
    if (!st.imagekeys.fullwarned)
      syslog("No free image slot: " + key + " and later pictures are not loaded.");
    st.imagekeys.fullwarned = true;
    return -1;
  }
  setimagekey(slot, key);
  plat::ImageList* list = imagelist();
  int32_t id = list ? list->load(key, file) : -1;
  // A picture takes its time to decode: the main thread moves on with each one, so that a step
  // of the loader that loads hundreds of them is not taken for a stuck main thread.
  if (plat::CloseWatch* watch = plat::services().closewatch) watch->moved();
  Rimg& img = st.images[slot];
  img.id = id;
  if (id == -1) {
    setimagekey(slot, "");
    img.width = 0;
    img.height = 0;
    // A file that is missing may still be unpacked; one that is there stays as it is.
    if (list && isfile(file)) st.imagekeys.undecodable.insert(file.string());
    return -1;
  }
  img.width = imagewidth(id);
  img.height = imageheight(id);
  return slot;
}

int32_t imagewidth(int32_t index) {
  plat::ImageList* list = imagelist();
  return list ? list->width(index) : 0;
}

int32_t imageheight(int32_t index) {
  plat::ImageList* list = imagelist();
  return list ? list->height(index) : 0;
}

void freeimage(int32_t slot) {
  Rimg& img = state().images[slot];
  if (img.id >= 0)
    if (plat::ImageList* list = imagelist()) list->remove(img.id);
  img.id = -1;
  setimagekey(slot, "");
}

void markimageslotsfree() {
  auto& images = state().images;
  for (int32_t k = 1; k <= kImageSlots; ++k) images[k].id = -1;
}

void setimagekey(int32_t slot, const std::string& key) {
  Rimg& img = state().images[slot];
  if (!img.name.empty()) unindex(img.name, slot);
  img.name = key;
  // Entries -1 and 0 are never found by a lookup.
  if (!key.empty() && slot >= 1) state().imagekeys.slots[key].insert(slot);
}

int32_t imageslotofkey(const std::string& key) {
  Engine& st = state();
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto it = st.imagekeys.slots.find(key);
    if (it == st.imagekeys.slots.end() || it->second.empty()) return -1;
    int32_t slot = *it->second.begin();
    if (st.images.get(slot).name == key) return slot;
    // Someone wrote a name past the index: trust the table.
    rebuildimagekeys();
  }
  return -1;
}

void rebuildimagekeys() {
  Engine& st = state();
  st.imagekeys.slots.clear();
  for (int32_t k = 1; k <= kImageSlots; ++k) {
    if (!st.images.allocated(k)) continue;
    const std::string& name = st.images.get(k).name;
    if (!name.empty()) st.imagekeys.slots[name].insert(k);
  }
}

}  // namespace eng
