// The screen-effect state, the lightning bolts, the particle emitter and the particles.
// Field names and widths are the engine's own (the save games store most of them).
#pragma once

#include <cstdint>

#include "state/basictypes.h"
#include "state/tables.h"

namespace eng {

using Rdustspeck = Arr<floatpoint, 1, 4>;  // four corners
using Rcorners = Arr<point, 1, 4>;         // the four picture corners

// A row table of entries 0..hi.
inline Sized<uint8_t, 0> sizedrows(long long hi) {
  Sized<uint8_t, 0> t;
  t.resize(hi);
  return t;
}

// The screen effects (`effects`). The alpha values "shl 24" (fog, noise, colour noise, scan
// lines, monitor, glow, motion blur) hold the alpha in the top byte and are unsigned: an alpha of
// 128 or more does not fit a signed 32-bit value. Files that store them as signed whole numbers
// give the same bits.
struct Reffects {
  bool fogon{};
  uint32_t fogsoll{};
  uint32_t fogist{};
  bool fogfade{};
  bool noiseon{};
  uint32_t noisesoll{};
  uint32_t noiseist{};
  bool noisefade{};
  int32_t noiseframe{};
  bool colornoiseon{};
  uint32_t colornoisesoll{};
  uint32_t colornoiseist{};
  bool colornoisefade{};
  int32_t colornoiseframe{};
  bool scanlineson{};
  uint32_t scanlinesalpha{};
  bool monitoron{};
  uint32_t monitoralpha{};
  int32_t monitorroll{};
  int32_t monitorflicker{};
  bool super8on{};
  Arr<int32_t, 1, 3> super8scratchx{};
  Arr<int32_t, 1, 3> super8scratchspeed{};
  int32_t super8light{};
  bool super8lightup{};
  int32_t super8dustwait{};
  Arr<Rdustspeck, 1, 2> super8dust{};
  bool slowmotionon{};
  int32_t slowmotionsoll{};
  int32_t slowmotionist{};
  bool slowmotionfade{};
  double slowmotionspeed{};
  bool flipon{};
  bool mirroron{};
  bool bluron{};
  int32_t blurlevel{};
  bool bloomon{};
  uint32_t bloomalpha{};
  double bloomist{};
  bool bloomfade{};
  int32_t bloomstyle{};
  bool bloomrising{};
  bool heaton{};
  // One band per screen row, rows 0..gameheight: the new-game defaults size it to the game, so
  // a game taller than 1080 rows shimmers down to its last row. Until then it holds rows
  // 0..1080.
  Sized<uint8_t, 0> heatrows = sizedrows(1080);
  uint8_t heatnext{};
  bool heatfade{};
  int32_t heatfill{};
  uint8_t heatpass{};
  uint8_t heatrun{};
  bool motionbluron{};
  int32_t motionblurslot{};
  uint32_t motionbluralpha{};
  int32_t motionblurcount{};
  bool motionblurdue{};
  bool druggedon{};
  int32_t druggedrange{};
  Rcorners druggedsoll{};
  Rcorners druggedist{};
  bool druggedrest{};
  Arr<Rcorners, 1, 5> motionblurcorners{};
  bool underwateron{};
  int32_t underwaterwave{};
  int32_t underwaterpass{};
  bool blackroom{};
  bool whiteflashon{};
  int32_t whiteflashin{};
  int32_t whiteflashout{};
  uint8_t whiteflashalpha{};
  uint8_t whiteflashstep{};
  bool zoomon{};
  int32_t zoomx{};
  int32_t zoomy{};
  int32_t zoomsoll{};
  bool zoomfade{};
  bool zoomslow{};
  int32_t zoomist{};
  bool negativon{};
  bool warpspeedon{};
  int32_t warpspeedalpha{};
};

// One lightning bolt (`lightnings`, 1..10).
struct Rlightning {
  bool boltactive{};
  floatpoint boltstart;
  floatpoint boltend;
  int32_t boltcolor{};
  int32_t boltpoints{};  // inner points 0..20
  int32_t boltspread{};
  Arr<floatpoint, 1, 20> boltpath{};
  Arr<floatpoint, 1, 20> boltglow{};
  int32_t boltrenewal{};
  int32_t boltcountdown{};
};

// The particle emitter (`particlesettings`).
struct Rparticlesettings {
  bool emitting{};
  int32_t spawninterval{};
  int32_t particlespeed{};  // -1 = never set up
  double windsollx{};
  double windsolly{};
  double windx{};
  double windy{};
  int32_t particleangle{};
  int32_t particlevariation{};
  int32_t particleobject{};  // object definition of the images; -1 none
  int32_t particlestates{};
  int32_t particlespin{};
  int32_t spawncount{};
  int32_t particlelayer{};  // 1 front, 2 behindfront, 3 behindmiddle, 4 back
};

// One particle (`particles`, 1..500).
struct Rparticle {
  double px{};
  double py{};
  double pangle{};
  int32_t pobject{};
  int32_t pstate{};
  bool pactive{};
  Arr<int32_t, 1, 10> pframewait{};
  Arr<int32_t, 1, 10> pframe{};
  double pvariation{};
  int32_t pgrace{};
};

}  // namespace eng
