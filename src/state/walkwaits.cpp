#include "state/walkwaits.h"

#include "state/mainvars.h"

namespace eng {

namespace {

// Every character a walk command can reach: the ones with a name, of all 300.
template <typename Each>
void eachwalker(Each each) {
  Engine& s = state();
  for (long long k = 1; k <= 300; ++k)
    if (!s.roomchars.get(k).instance.empty()) each(s.roomchars[k]);
}

}  // namespace

void forgetwalkwaits(bool Rroomchar::*flag) {
  eachwalker([flag](Rroomchar& rc) { rc.*flag = false; });
}

void forgetfunctionwalkwaits(int32_t d) {
  if (d < 1 || d > 100) return;
  eachwalker([d](Rroomchar& rc) { rc.dowait5[d] = false; });
}

void forgetallwalkwaits() {
  eachwalker([](Rroomchar& rc) {
    rc.dowait = rc.dowait2 = rc.dowait3 = rc.dowait4 = false;
    rc.dowait5.fill(false);
  });
}

}  // namespace eng
