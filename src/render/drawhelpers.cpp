/*
 * Resolves the image slot a frame should draw from and turns light values into colours for drawing
 * objects, particles and characters. frameimageslot keeps a cached slot only while its key still
 * matches, else looks the picture up again; drawimageat maps a slot's picture at its own size;
 * mixlight and roomlightcolour clamp each light through lightbyte before combining.
 */
#include "render/drawhelpers.h"

#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

// The slot's key is prefix + "_" + name, compared without building it: this runs for every
// image of every drawn object in every frame.
bool slotholds(int32_t slot, const std::string& prefix, const std::string& name) {
  const auto& images = state().images;
  // Slot 0 and -1 (a failed earlier lookup) fail here, so the caller looks the picture up again.
  if (slot < 1 || !images.has(slot)) return false;
  const std::string& key = images.get(slot).name;
  // Length first: prefix "roo" with name "door" needs an eight-character key before the parts are
  // compared.
  return key.size() == prefix.size() + 1 + name.size() &&
         key.compare(0, prefix.size(), prefix) == 0 && key[prefix.size()] == '_' &&
         key.compare(prefix.size() + 1, name.size(), name) == 0;
}

}  // namespace

int32_t frameimageslot(int32_t cached, const std::string& prefix, const std::string& name) {
  if (slotholds(cached, prefix, name)) return cached;
  return imageindex(prefix, name, false);
}

void drawimageat(plat::Canvas& canvas, int32_t slot, float x, float y, plat::Argb colour,
                 plat::BlendMode blend) {
  const Rimg& img = state().images.get(slot);
  if (img.id < 0) return;
  float w = float(img.width), h = float(img.height);
  canvas.texMap(plat::TexSource::image(img.id), {0, 0, w, h}, plat::rectQuad({x, y, w, h}),
                plat::sameColour(colour), blend);
}

uint32_t mixlight(int32_t a, int32_t b) {
  // Example: 128 under 128 gives 0.502 × 0.502 × 255 = 64.25, rounded to 64; under 255 it stays
  // 128.
  long double v = (long double)lightbyte(a) / 255 * ((long double)lightbyte(b) / 255) * 255;
  return uint32_t(round32(v));
}

plat::Argb roomlightcolour(const Rroom& room) {
  return 0xFF000000u | lightbyte(room.lightist.get(1)) << 16 |
         lightbyte(room.lightist.get(2)) << 8 | lightbyte(room.lightist.get(3));
}

const Rroom& shownroom() {
  const Engine& st = state();
  return st.rooms.has(st.currentroom) ? st.rooms.get(st.currentroom) : emptyentry<Rroom>();
}

}  // namespace eng
