// The particle emitter: spawning at the edge the wind blows from, the wind easing toward its
// target, motion with the room's scrolling, and removal off screen or inside the room's
// particle-free areas.
#include <cmath>
#include <numbers>

#include "state/mainvars.h"
#include "state/numbers.h"
#include "world/effects.h"
#include "world/shapemask.h"
#include "state/randomdraw.h"

namespace eng {

namespace {

constexpr int32_t kGraceTicks = 6;
constexpr double kWindStep = 0.2;

struct Size {
  int32_t w = 0;
  int32_t h = 0;
};

Size objectsize(int32_t obj) {
  const Engine& s = state();
  if (!s.objects.has(obj)) return {};
  const Robj& o = s.objects.get(obj);
  return {o.width, o.height};
}

// Sides 1..3 are for a wind to the left, 4..6 to the right, 7..11 up, 12..16 down.
bool sideholds(int32_t side) {
  const Engine& s = state();
  if (side <= 3) return s.windleft;
  if (side <= 6) return s.windright;
  if (side <= 11) return s.windup;
  return s.winddown;
}

// A side drawn at random among those the wind allows, 0 when it allows none. The draw is
// repeated as long as it lands on a side the wind does not blow from; after many misses the
// first side that holds is taken, so no sequence of numbers can hold the tick.
int32_t drawside() {
  if (!sideholds(1) && !sideholds(4) && !sideholds(7) && !sideholds(12)) return 0;
  for (int tries = 0; tries < 256; ++tries)
    if (const int32_t side = randombelow(16) + 1; sideholds(side)) return side;
  for (int32_t side = 1; side <= 16; ++side)
    if (sideholds(side)) return side;
  return 0;
}

void spawn() {
  Engine& s = state();
  const Rparticlesettings& ps = s.particlesettings;
  // With no wind at all (it eases through zero on both axes) there is no edge to come from.
  const int32_t side = drawside();
  if (side == 0) return;
  Rparticle& p = s.particles[s.particleindex];
  s.particleindex = s.particleindex >= 500 ? 1 : s.particleindex + 1;
  p.pframewait.fill(1);
  p.pframe.fill(1);
  p.pobject = ps.particleobject;
  p.pstate = randombelow(ps.particlestates) + 1;
  p.pvariation = (randombelow(2 * ps.particlevariation + 1) - ps.particlevariation) / 100.0;
  p.pangle = (360 - ps.particleangle) * s.degtorad;
  p.pgrace = kGraceTicks;
  p.pactive = true;
  const Size o = objectsize(p.pobject);
  if (side <= 6) {
    p.px = side <= 3 ? s.gamewidth + o.w / 2 : -(o.w / 2);
    p.py = randombelow(o.h + s.gameheight) - o.h / 2;
  } else {
    p.px = randombelow(o.w + s.gamewidth) - o.w / 2;
    p.py = side <= 11 ? s.gameheight + o.h / 2 : -(o.h / 2);
  }
}

void spawnstep() {
  Engine& s = state();
  Rparticlesettings& ps = s.particlesettings;
  s.windleft = ps.windx < 0;
  s.windright = ps.windx > 0;
  s.windup = ps.windy < 0;
  s.winddown = ps.windy > 0;
  ++ps.spawncount;
  if (ps.spawncount < ps.spawninterval) return;
  ps.spawncount = 0;
  spawn();
  if (ps.spawninterval < 1) spawn();
}

double toward(double v, double target, double step) {
  if (v < target) return std::min(v + step, target);
  if (v > target) return std::max(v - step, target);
  return v;
}

// How far the room's view moves this tick on one axis, negated: particles stay on the screen
// while the room scrolls under them.
int32_t scrollshift(int32_t position, int32_t target) {
  const int32_t speed = state().scrollspeed;
  if (position < target) return -std::min(target - position, speed);
  if (position > target) return std::min(position - target, speed);
  return 0;
}

void move(Rparticle& p, point shift) {
  const Engine& s = state();
  const Rparticlesettings& ps = s.particlesettings;
  p.px = ps.windx * p.pvariation + ps.windx + p.px + shift.X;
  p.py = ps.windy * p.pvariation + ps.windy + p.py + shift.Y;
  p.pangle += round32(ps.particlespin * p.pvariation + ps.particlespin) * s.degtorad;
  if (p.pangle < 0) p.pangle += 2 * std::numbers::pi;
  if (p.pangle > 2 * std::numbers::pi) p.pangle -= 2 * std::numbers::pi;
}

bool offscreen(const Rparticle& p, Size o) {
  const Engine& s = state();
  return p.px > s.gamewidth + 255 || p.py > s.gameheight + 255 || p.px + o.w < -200 ||
         p.py + o.h < -200;
}

void runonce() {
  Engine& s = state();
  Rparticlesettings& ps = s.particlesettings;
  if (ps.emitting) spawnstep();
  ps.windx = toward(ps.windx, ps.windsollx, kWindStep);
  ps.windy = toward(ps.windy, ps.windsolly, kWindStep);
  point shift;
  point view;
  if (s.currentroom > -1 && s.rooms.has(s.currentroom)) {
    const Rroom& room = s.rooms.get(s.currentroom);
    shift = {scrollshift(room.position.X, room.sollpos.X),
             scrollshift(room.position.Y, room.sollpos.Y)};
    view = room.position;
  }
  for (long long k : s.particles.inuse()) {
    if (!s.particles.get(k).pactive) {
      s.particles.release(k);
      continue;
    }
    Rparticle& p = s.particles[k];
    const Size o = objectsize(p.pobject);
    move(p, shift);
    if (p.pgrace > 0)
      --p.pgrace;
    else if (offscreen(p, o))
      p.pactive = false;
    if (p.pactive && s.shapemaskcreated &&
        insideshape(round32(o.w / 2.0L + p.px) + view.X, round32(o.h / 2.0L + p.py) + view.Y))
      p.pactive = false;
  }
}

}  // namespace

void updateparticles() {
  Engine& s = state();
  // A burst simulates many ticks at once (the emitter filling the screen before it is seen).
  do {
    runonce();
    if (s.particleburst > 0) --s.particleburst;
  } while (s.particleburst > 0);
}

}  // namespace eng
