#include "render/imagelookup.h"

#include "state/mainvars.h"

namespace eng {

double zoomstep() {
  Engine& st = state();
  int32_t z = st.rooms.has(st.currentroom) ? st.rooms.get(st.currentroom).zoomfactor : 0;
  return z >= 1 && z <= 9 ? z / 100.0 : 0.03;
}

bool charflagtest(int32_t character, uint8_t facing) {
  // An instance without a definition (-1) has no left-facing animations.
  const auto& table = state().characters;
  return (table.has(character) && table.get(character).useleft) || facing != 3;
}

}  // namespace eng
