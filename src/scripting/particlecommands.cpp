// The emitter only ever holds what these commands put there; the tick spawns, moves and removes
// the particles.
#include "scripting/particlecommands.h"

#include <algorithm>
#include <string>

#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/numbers.h"
#include "state/substitute.h"
#include "world/emitter.h"

namespace eng::cmd {

// Every number is relative to the value it replaces ("+1" speeds the emitter up by one); the
// amount, though, is taken relative to the stored spawn interval (151 less the amount last
// set), not to that amount.
void setparticles(const Cmd& c) {
  Rparticlesettings& p = state().particlesettings;
  // An empty name would find the first unused definition, a particle with no pictures.
  const std::string name = namearg(c.field(1));
  p.particleobject = name.empty() ? -1 : objindex(name);
  const bool fresh = p.particlespeed == -1;
  p.particlespeed = std::max(numberarg(c.field(2), p.particlespeed), 1);
  const int32_t amount = std::clamp(numberarg(c.field(3), p.spawninterval), 1, 151);
  p.spawninterval = 151 - amount;
  p.particleangle = numberarg(c.field(4), p.particleangle);
  if (p.particleangle < 0) p.particleangle = 1;
  p.particlespin = numberarg(c.field(5), p.particlespin);
  p.particlevariation = numberarg(c.field(6), p.particlevariation);
  p.spawncount = 0;
  p.particlestates = 0;
  if (p.particleobject != -1) p.particlestates = loadparticleimages(p.particleobject);
  aimwind(fresh);
  // No object, no emitter: back to never having been set up.
  if (p.particleobject == -1) {
    p.particlespeed = -1;
    p.emitting = false;
  }
}

void particleview(const Cmd& c) {
  std::string layer = lowercase(substitutevars(c.arg, false));
  if (layer == "front") layer = "1";
  if (layer == "behindfront") layer = "2";
  if (layer == "behindmiddle") layer = "3";
  if (layer == "back") layer = "4";
  if (layer.size() > 1) return;
  state().particlesettings.particlelayer = strtoint(layer);
}

void startparticles(const Cmd& c) {
  Engine& s = state();
  if (s.particlesettings.particlespeed == -1) return;
  s.particlesettings.emitting = true;
  if (c.lowerarg() == "fast") s.particleburst = 500;
}

void stopparticles(const Cmd& c) {
  Engine& s = state();
  s.particlesettings.emitting = false;
  if (c.lowerarg() != "fast") return;
  for (Rparticle& p : s.particles) p.pactive = false;
}

}  // namespace eng::cmd
