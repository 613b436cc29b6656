/*
 * Advances each screen effect by one tick, eases the light of characters, the current room and
 * every room's objects, and decays the slide and shake offsets. updatescreeneffects calls the
 * effect helpers in a fixed order, and slowmotion must set the tick speed before channelrates
 * compares the sound rates against it. Most helpers act both while their effect is on and
 * afterwards, fading it back to rest.
 */
#include "world/effects.h"

#include <algorithm>
#include <cstdlib>

#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/statenames.h"
#include "world/sounds.h"
#include "world/ticktime.h"
#include "state/randomdraw.h"

namespace eng {

namespace {

// One step is 2 of the alpha byte's 255, so a fade from 0 reaches full alpha in 128 ticks.
constexpr uint32_t kAlphaStep = 0x02000000;
constexpr uint32_t kFullAlpha = 0xFF000000;
// The tick speed forced while a cutscene is being skipped; it overrides slow motion.
constexpr double kSkipSpeed = 10000.0;

bool skipping() {
  const Rcutmode& m = state().cutmode;
  return m.incutscene && m.jumpover;
}

// An alpha in the top byte rising to its target or falling to 0 after its effect is off, two
// steps a tick when it fades, else at once. A rising one stops at or just above its target,
// and never beyond full alpha (a step past it would wrap round to nothing).
void fadealpha(bool on, uint32_t target, uint32_t& now, bool fade) {
  if (on) {
    // The sum is widened and capped because, at 0xFE000000, a 32-bit add of one step would wrap to
    // 0.
    if (target > now)
      now = fade ? uint32_t(std::min<uint64_t>(uint64_t(now) + kAlphaStep, kFullAlpha)) : target;
  } else if (now > 0) {
    // A value at or below one step drops straight to 0 rather than underflowing.
    now = fade && now > kAlphaStep ? now - kAlphaStep : 0;
  }
}

int32_t stepto(int32_t v, int32_t target, int32_t step) {
  if (v < target) return std::min(v + step, target);
  if (v > target) return std::max(v - step, target);
  return v;
}

void monitor(Reffects& e) {
  if (!e.monitoron) return;
  for (int i = 0; i < 12; ++i)
    e.monitorroll = e.monitorroll < 0 ? e.monitorroll + 1 : -(state().gameheight / 4);
}

void oldfilm(Reffects& e) {
  if (!e.super8on) return;
  const Engine& s = state();
  // super8light bounces between 1 and 5, turning at each end.
  if (e.super8lightup) {
    if (++e.super8light >= 5) e.super8lightup = false;
  } else {
    if (--e.super8light <= 1) e.super8lightup = true;
  }
  for (int32_t k = 1; k <= 3; ++k) {
    int32_t r = randombelow(2);
    // Near either edge the scratch is pushed to speed up inward, and its speed stays within -5..5.
    if (e.super8scratchx[k] < 10) r = 1;
    if (e.super8scratchx[k] > s.gamewidth - 10) r = 0;
    e.super8scratchspeed[k] = std::clamp(e.super8scratchspeed[k] + (r == 0 ? -1 : 1), -5, 5);
    e.super8scratchx[k] += e.super8scratchspeed[k];
  }
  // The specks are redrawn only on the tick the countdown reads 4, so at most once per countdown
  // cycle.
  if (--e.super8dustwait < 1) e.super8dustwait = randombelow(10) + 10;
  if (e.super8dustwait != 4) return;
  for (int32_t d = 1; d <= 2; ++d) {
    const float x = float(randombelow(s.gamewidth));
    const float y = float(randombelow(s.gameheight));
    Rdustspeck& q = e.super8dust[d];
    q[1] = {x, y};
    q[2].x = x + 5 + randombelow(30);
    q[2].y = y - 7 + randombelow(15);
    q[3].x = x + 5 + randombelow(30);
    q[3].y = y + 5 + randombelow(30);
    q[4].x = x - 7 + randombelow(15);
    q[4].y = y + 5 + randombelow(30);
  }
}

// A fading glow pulses between half and full strength.
void glow(Reffects& e) {
  // The order matters: rising is capped at 1.0, the fall toward half strength runs only once
  // rising is false, and reaching 0.5 sets rising again, which pulses between 0.5 and 1.0.
  if (e.bloomon && e.bloomist < 1.0 && e.bloomrising)
    e.bloomist = e.bloomfade ? e.bloomist + 0.01 : 1.0;
  if (e.bloomist >= 1.0) e.bloomrising = false;
  if (!e.bloomon && e.bloomist > 0) e.bloomist = e.bloomfade ? std::max(e.bloomist - 0.01, 0.0) : 0;
  if (e.bloomon && e.bloomfade && e.bloomist > 0.5 && !e.bloomrising) e.bloomist -= 0.01;
  if (e.bloomon && e.bloomist <= 0.5) e.bloomrising = true;
}

void scrollheat(Reffects& e, uint8_t entering) {
  std::rotate(e.heatrows.begin(), e.heatrows.begin() + 1, e.heatrows.end());
  e.heatrows.back() = entering;
}

void heat(Reffects& e) {
  const auto rows = size_t(std::max(state().gameheight, 0)) + 1;
  // One row per screen line plus one; resizing after the game height changes keeps the existing
  // rows.
  if (e.heatrows.size() != rows) e.heatrows.resize(rows);
  if (e.heaton) {
    // A value drawn here is fed into the bottom row for heatrun ticks before the next value is
    // drawn.
    if (e.heatrun == 0) {
      e.heatrun = uint8_t(randombelow(10));
      int32_t v = randombelow(3);
      if (std::abs(v - e.heatnext) == 2) v = 1;  // never from one extreme to the other
      e.heatnext = uint8_t(v);
    } else {
      scrollheat(e, e.heatnext);
      --e.heatrun;
    }
  } else if (e.heatfill > 0) {
    scrollheat(e, 0);
    --e.heatfill;
  }
}

void motionblur(Reffects& e) {
  if (!e.motionbluron) return;
  // Wraps from 201 to 101, so after the first 200 ticks the counter stays within 101..200.
  if (++e.motionblurcount > 200) e.motionblurcount -= 100;
  e.motionblurdue = true;
}

void drugged(Reffects& e) {
  for (int32_t k = 1; k <= 4; ++k) {
    point& now = e.druggedist[k];
    point& target = e.druggedsoll[k];
    // While the effect is on, a point that has reached its target draws a new one, and points move
    // one pixel per axis each tick.
    if (e.druggedon && now == target)
      target = {randombelow(e.druggedrange), randombelow(e.druggedrange)};
    if (!e.druggedrest) now = {stepto(now.X, target.X, 1), stepto(now.Y, target.Y, 1)};
  }
  // Once the effect is off, the points are frozen by druggedrest as soon as all four sit at 0,0.
  if (e.druggedon) return;
  bool rest = true;
  for (int32_t k = 1; k <= 4; ++k) rest = rest && e.druggedist[k] == point{};
  if (rest) e.druggedrest = true;
}

void whiteflash(Reffects& e) {
  if (e.whiteflashon) {
    // The alpha is step/in of 255: with in = 10, the fourth step gives 4 × 25.5 = 102.
    if (e.whiteflashstep < e.whiteflashin) {
      ++e.whiteflashstep;
      e.whiteflashalpha = uint8_t(round32(e.whiteflashstep * 255.0L / e.whiteflashin));
    }
    // Reached: the flash holds white until it is switched off, then fades over its out time.
    // A flash with no rise is white at once (the rise never sets the alpha for it).
    if (e.whiteflashstep >= e.whiteflashin) {
      e.whiteflashalpha = 255;
      // The step is reloaded with the out time so that the fall counts down from it, and in
      // becomes out so that the hold test stays met.
      e.whiteflashstep = uint8_t(std::clamp(e.whiteflashout, 0, 255));
      e.whiteflashin = e.whiteflashout;
    }
  } else if (e.whiteflashstep > 0) {
    --e.whiteflashstep;
    // The alpha falls with the remaining steps: step 8 of out 20 gives 102.
    e.whiteflashalpha =
        e.whiteflashout > 0 ? uint8_t(round32(e.whiteflashstep * 255.0L / e.whiteflashout)) : 0;
  }
}

void zoom(Reffects& e) {
  const int32_t step = e.zoomslow ? 1 : 2;
  int32_t target = e.zoomsoll;
  // With the effect on and no fade, zoomist jumps straight to zoomsoll; with it off, it returns to
  // 100 at once when there is no fade or a cutscene is being skipped.
  if (e.zoomon) {
    if (!e.zoomfade) e.zoomist = e.zoomsoll;
  } else {
    target = 100;
    if (!e.zoomfade || skipping()) e.zoomist = 100;
  }
  if (e.zoomist < target)
    e.zoomist += step;
  else if (e.zoomist > target)
    e.zoomist -= step;
}

void slowmotion(Reffects& e) {
  const Engine& s = state();
  if (e.slowmotionon && e.slowmotionsoll < e.slowmotionist)
    e.slowmotionist = e.slowmotionfade ? e.slowmotionist - 1 : e.slowmotionsoll;
  else if (!e.slowmotionon && e.slowmotionist < 255)
    e.slowmotionist = e.slowmotionfade ? e.slowmotionist + 1 : 255;
  // A slowmotionist of 255 gives 50 × gamespeed, the full speed; otherwise it scales down in
  // proportion.
  if (e.slowmotionon || round32(50.0L * s.gamespeed) != tickspeed())
    settickspeed(e.slowmotionist * 50.0 / 255.0 * s.gamespeed);
  if (skipping()) settickspeed(kSkipSpeed);
}

// Sounds follow the game clock; only when its speed changed, and not while skipping (the
// rates are set again for the speed restored afterwards).
void channelrates(Reffects& e) {
  const double speed = tickspeed();
  if (e.slowmotionspeed == speed || skipping()) return;
  setchannelrates(speed);
  e.slowmotionspeed = speed;
}

void renewbolt(Rlightning& b) {
  // The glow keeps the previous path before the new one is drawn over boltpath.
  b.boltglow = b.boltpath;
  const int32_t points = std::clamp(b.boltpoints, 0, 20);
  // A spread below zero (a save game can hold one) scatters nothing, as when a command sets it.
  const int32_t spread = std::max(b.boltspread, 0);
  // Each point sits near k/(points+1) of the way, shifted by up to half a share: with 4 points the
  // step is 0.2, so point 2 lands about 0.3..0.5.
  const double step = 1.0 / (points + 1);
  for (int32_t k = 1; k <= points; ++k) {
    const double t = k * step + ((randombelow(100) - 50) / 100.0) * step;
    const double x = b.boltstart.x + (b.boltend.x - b.boltstart.x) * t;
    const double y = b.boltstart.y + (b.boltend.y - b.boltstart.y) * t;
    b.boltpath[k].x = float(x + randombelow(spread) - spread / 2.0);
    b.boltpath[k].y = float(y + randombelow(spread) - spread / 2.0);
  }
}

void lightning() {
  Engine& s = state();
  for (Rlightning& b : s.lightnings) {
    if (!b.boltactive) continue;
    // Skipping INT32_MIN means the decrement below never overflows; a count reaching 0 reloads
    // from boltrenewal and redraws.
    if (b.boltcountdown == INT32_MIN) continue;  // long since spent: it never renews again
    if (--b.boltcountdown != 0) continue;
    b.boltcountdown = b.boltrenewal;
    renewbolt(b);
  }
}

template <typename T, typename U>
void ease(T& now, U target) {
  // Moves up to 7 per tick toward the target: 100 toward 80 goes 93, 86, 80.
  now = T(stepto(int32_t(now), int32_t(target), 7));
}

}  // namespace

void updatescreeneffects() {
  Engine& s = state();
  Reffects& e = s.effects;
  fadealpha(e.fogon, e.fogsoll, e.fogist, e.fogfade);
  fadealpha(e.noiseon, e.noisesoll, e.noiseist, e.noisefade);
  fadealpha(e.colornoiseon, e.colornoisesoll, e.colornoiseist, e.colornoisefade);
  e.noiseframe = (e.noiseframe + 1) % 16;
  e.colornoiseframe = (e.colornoiseframe + 1) % 16;
  monitor(e);
  oldfilm(e);
  glow(e);
  heat(e);
  motionblur(e);
  drugged(e);
  if (e.underwateron && ++e.underwaterwave > 64) e.underwaterwave = 1;
  whiteflash(e);
  zoom(e);
  slowmotion(e);
  channelrates(e);
  lightning();
}

void easelights() {
  Engine& s = state();
  // Only named instances within kRoomcharPassCap are eased.
  for (long long k : s.roomchars.inuse(1, kRoomcharPassCap)) {
    if (s.roomchars.get(k).instance.empty()) continue;
    Rroomchar& rc = s.roomchars[k];
    for (int32_t c = 1; c <= 3; ++c) ease(rc.lightist[c], rc.lightsoll[c]);
  }
  // The current room's light is left alone while fadestate is kFadeEmpty or the room is absent.
  if (s.fadestate != kFadeEmpty && s.rooms.has(s.currentroom)) {
    Rroom& room = s.rooms[s.currentroom];
    for (int32_t c = 1; c <= 3; ++c) ease(room.lightist[c], room.light[c]);
  }
  // Objects in every named room ease, not only those in the current room, capped at 1000 rooms and
  // 200 objects each.
  for (long long r = 1; r <= std::min(s.roomcount, 1000); ++r) {
    if (s.rooms.get(r).name.empty()) continue;
    Rroom& room = s.rooms[r];
    for (long long k = 1; k <= std::min(room.maxobj, 200); ++k) {
      if (room.objekt.get(k).instance.empty()) continue;
      Rroomobj& ro = room.objekt[k];
      for (int32_t c = 1; c <= 3; ++c) ease(ro.lightist[c], ro.lightsoll[c]);
    }
  }
}

void slideandshake() {
  Engine& s = state();
  // The vector decays by 12 per tick, and 250 units span the game size: with a width of 1000 and X
  // = 50, the offset is 200.
  s.slidevector = {stepto(s.slidevector.X, 0, 12), stepto(s.slidevector.Y, 0, 12)};
  s.slideoffset = {round32(s.gamewidth / 250.0L * s.slidevector.X),
                   round32(s.gameheight / 250.0L * s.slidevector.Y)};
  // One draw picks the flips: 0 flips x only, 1 flips y only, and 2 flips both.
  const int32_t r = randombelow(3);
  if (r != 1) s.shakex = -s.shakex;
  if (r != 0) s.shakey = -s.shakey;
  // While jiggleticks is below jigglestrength, each shake axis keeps its sign but takes the size
  // jiggleticks, shrinking by one a tick to 0.
  if (s.jiggleticks < s.jigglestrength) {
    auto magnitude = [&s](int32_t v) { return v > 0 ? s.jiggleticks : v < 0 ? -s.jiggleticks : 0; };
    s.shakex = magnitude(s.shakex);
    s.shakey = magnitude(s.shakey);
  }
  if (s.jiggleticks > 0) --s.jiggleticks;
}

}  // namespace eng
