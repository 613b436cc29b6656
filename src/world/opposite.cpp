#include "world/opposite.h"

#include "state/loadtime.h"
#include "state/mainvars.h"

namespace eng {

namespace {

// Stand, walk, talk standing and talk walking each come in down, up and right; the left-facing
// ones (33..36) exist only in definitions with `useleft`. Down and up swap, right and left swap
// where the definition has a left; without one the right stays right (it is drawn flipped) and
// the left-facing numbers fall back to standing up. Everything else shows the back: standing up.
constexpr int32_t kWithLeft[37] = {0,                                           // no animation 0
                                   2, 1, 33, 5,  4, 34, 8, 7, 35, 11, 10, 36,   // 1..12
                                   2, 2, 2,  16, 2, 2,  2, 2, 2,  2,  2,  2,    // 13..24
                                   2, 2, 2,  2,  2, 2,  2, 2, 3,  6,  9,  12};  // 25..36
constexpr int32_t kWithoutLeft[37] = {0,                                        // no animation 0
                                      2, 1, 3, 5,  4, 6, 8, 7, 9, 11, 10, 12,   // 1..12
                                      2, 2, 2, 16, 2, 2, 2, 2, 2, 2,  2,  2,    // 13..24
                                      2, 2, 2, 2,  2, 2, 2, 2, 2, 2,  2,  2};   // 25..36

// Frame 1 of animation a of the definition shows no picture.
bool emptyanimation(const Rcharacter& def, int32_t a) {
  return !framehasimage(def.frame.get((a - 1) * kFramesPerAnimation + 1));
}

}  // namespace

int32_t oppositeanimation(int32_t a, int32_t definition, int32_t speaktime) {
  const auto& table = state().characters;
  const Rcharacter& def = table.has(definition) ? table.get(definition) : emptyentry<Rcharacter>();
  // No caller passes another number; standing up keeps the result a valid animation anyway.
  if (a < 1 || a > 36) return 2;
  a = def.useleft ? kWithLeft[a] : kWithoutLeft[a];
  // Talking shows the talk animation of the same view, and an animation the definition leaves
  // empty falls back to a standing one.
  const bool talking = speaktime >= 1;
  if (a == 1 && talking) a = 7;
  if (a == 2 && talking) a = 8;
  if (a == 7 && emptyanimation(def, 7)) a = 1;
  if (a == 8 && emptyanimation(def, 8)) a = 2;
  if (a == 4 && talking) a = 10;
  if (a == 5 && talking) a = 11;
  if (a == 10 && emptyanimation(def, 10)) a = 1;
  if (a == 11 && emptyanimation(def, 11)) a = 2;
  return a;
}

}  // namespace eng
