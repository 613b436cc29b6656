#include "world/characters.h"

#include "state/mainvars.h"

namespace eng {

// Until characters move, every instance stands where it is; the one part of the character loop
// that exists already is the release of walk waits, so a script that waits for a walk goes on.
void characterstep() {
  for (int32_t i = 1; i <= kRoomcharPassCap; ++i) releasewalkwaits(i);
}

void releasewalkwaits(int32_t i) {
  Engine& s = state();
  const Rroomchar& c = s.roomchars.get(i);
  int32_t a = c.aktion;
  bool standing = a <= 3 || (a >= 7 && a <= 9) || a == 33 || a == 35;
  if (!standing || c.lookto != 999) return;
  struct Release {
    int32_t& wait;
    bool Rroomchar::*flag;
  };
  const Release releases[] = {{s.actionwait, &Rroomchar::dowait},
                              {s.mainwait, &Rroomchar::dowait4},
                              {s.loop1wait, &Rroomchar::dowait2},
                              {s.loop2wait, &Rroomchar::dowait3}};
  for (const Release& r : releases) {
    if (r.wait != -1 || !(c.*r.flag)) continue;
    r.wait = 0;
    s.roomchars[i].*r.flag = false;
  }
  for (int32_t d = 1; d <= 100; ++d) {
    int32_t& warten = s.scriptfunctions[d].warten;
    if (warten != -1 || !c.dowait5.get(d)) continue;
    warten = 0;
    s.roomchars[i].dowait5[d] = false;
  }
}

}  // namespace eng
