// Setting the particle emitter up: the pictures of the object whose frames the particles show,
// and the wind its speed and angle make.
#pragma once

#include <cstdint>

namespace eng {

// Brings the pictures of every frame of object definition `object` in under the prefix "par"
// (unpacking from gfx.dat only what is neither loaded nor unpacked yet) and gives the number of
// its states whose first frame names a picture: the states a particle can take.
int32_t loadparticleimages(int32_t object);

// The wind target from `particleangle` (degrees: 0 straight down, 90 to the right) and
// `particlespeed`. The angle is held in single precision, as the emitter always has, so its
// sine and cosine are those of the nearest float; at exactly 90 and 270 degrees the wind is
// made purely sideways. With `snap` the wind in effect is put on the target at once, else the
// tick eases it there.
void aimwind(bool snap);

}  // namespace eng
