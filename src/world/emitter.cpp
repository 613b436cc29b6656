#include "world/emitter.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "gamefiles/missingimages.h"
#include "state/mainvars.h"

namespace eng {

int32_t loadparticleimages(int32_t object) {
  const Robj& def = state().objects.get(object);
  std::vector<std::string> names;
  int32_t states = 0;
  for (int32_t st = 1; st <= kObjectStates; ++st) {
    for (int32_t f = 1; f <= kFramesPerAnimation; ++f) {
      const Rframe& fr = def.frame.get((st - 1) * kFramesPerAnimation + f);
      if (!fr.image1.empty()) names.push_back(fr.image1);
      if (!fr.image2.empty()) names.push_back(fr.image2);
    }
    if (!def.frame.get((st - 1) * kFramesPerAnimation + 1).image1.empty()) ++states;
  }
  if (!names.empty()) loadmissingimages("par", names);
  return states;
}

void aimwind(bool snap) {
  Rparticlesettings& p = state().particlesettings;
  const float a =
      float(static_cast<long double>(p.particleangle) * std::numbers::pi_v<long double> / 180);
  p.windsollx = double(std::sin(static_cast<long double>(a)) * p.particlespeed);
  p.windsolly = double(std::cos(static_cast<long double>(a)) * p.particlespeed);
  // cos of the float nearest to a right angle is a few hundred-millionths, not 0: the particles
  // would creep up or down across a wide room.
  if (p.particleangle == 90 || p.particleangle == 270) p.windsolly = 0;
  if (snap) {
    p.windx = p.windsollx;
    p.windy = p.windsolly;
  }
}

}  // namespace eng
