// Finding pictures by key, and the small colour and zoom helpers every drawing step uses.
// A key is a prefix ("roo", "tas", "sub", "any", "coi", "cha" + instance number, "ite", "par",
// "mou", "tex", "ani"), "_" and the image name, compared exactly.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The slot of the picture with key prefix + "_" + name, or -1. With load, a picture not yet in
// a slot is loaded from the scratch folder when the image pool knows its file and the file is
// there (nothing is unpacked here).
int32_t imageindex(const std::string& prefix, const std::string& name, bool load);

// White with alpha a when added to $FFFFFF: a shl 24.
constexpr uint32_t alphabyte(uint8_t a) { return uint32_t(a) << 24; }

// Zoom change per walk-map row of the current room.
double zoomstep();

// True when the character definition has useleft or the facing is not 3 (right).
bool charflagtest(int32_t character, uint8_t facing);

}  // namespace eng
