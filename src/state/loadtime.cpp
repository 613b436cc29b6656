/*
 * Fills in the values that object, character and item definitions, rooms, room objects and
 * character instances hold besides the fields read for them. For each animation or state of a
 * definition, it counts frames up to the last one with content and skips states that were never
 * allocated. Object and character frames also get their cached image slots reset. Instance records
 * get start counters, full light, cleared queues and wait flags. A character instance also takes
 * its walk sound, its ability to idle and a position offset from its definition.
 */
#include "state/loadtime.h"

#include <cmath>

#include "state/numbers.h"

namespace eng {

namespace {
constexpr int kItemTextsPerState = 50;  // 25 frames of image name and script line

// `ani_count` of animation a and the cached slots of its frames, for objects and characters.
template <typename FrameTable>
uint8_t settleanimation(FrameTable& frames, int a) {
  int first = (a - 1) * kFramesPerAnimation + 1;
  // An unallocated first frame means nothing was written for this animation, so it counts 0 and
  // its slots stay untouched.
  if (!frames.allocated(first)) return 0;
  uint8_t count = 0;
  // The count is the last frame with an image or script line, gaps included: content in frames 2
  // and 5 only gives 5; offsets alone do not count.
  for (int f = 1; f <= kFramesPerAnimation; ++f) {
    Rframe& fr = frames[first + f - 1];
    fr.image1num = kNotLookedUp;
    fr.image2num = kNotLookedUp;
    if (!fr.image1.empty() || !fr.image2.empty() || !fr.skriptzeile.empty())
      count = static_cast<uint8_t>(f);
  }
  return count;
}

// Frame 1 of an idle animation with an image makes the instance able to idle.
bool hasidle(const Rcharacter& def) {
  for (int a : {13, 14})
    if (framehasimage(def.frame.get((a - 1) * kFramesPerAnimation + 1))) return true;
  return false;
}

}  // namespace

bool framehasimage(const Rframe& f) { return !f.image1.empty() || !f.image2.empty(); }

bool frameisblank(const Rframe& f) {
  return f.image1.empty() && f.image2.empty() && f.skriptzeile.empty() && f.x1 == 0 && f.y1 == 0 &&
         f.x2 == 0 && f.y2 == 0;
}

void loadobjectvalues(Robj& o) {
  // Objects count states 1..10 and characters animations 1..36 below.
  for (int s = 1; s <= 10; ++s) o.ani_count[s] = settleanimation(o.frame, s);
}

void loadcharactervalues(Rcharacter& c) {
  for (int a = 1; a <= 36; ++a) c.ani_count[a] = settleanimation(c.frame, a);
}

void loaditemvalues(RItem& it) {
  it.zustand = 1;
  it.doscriptline = true;
  it.zustand_speicher.fill(0);
  it.ani_step.fill(1);
  it.ani_pos.fill(1);
  for (int s = 1; s <= 10; ++s) {
    // Each item state holds 25 frames of two texts: state 2 starts at base 50, and its frame 3 is
    // entries 55 and 56.
    int base = (s - 1) * kItemTextsPerState;
    int32_t count = 0;
    if (it.frame.allocated(base + 1))
      for (int f = 1; f <= 25; ++f)
        if (!it.frame.get(base + 2 * f - 1).empty() || !it.frame.get(base + 2 * f).empty())
          count = f;
    it.ani_count[s] = count;
  }
}

void loadroomvalues(Rroom& r) {
  r.maxobj = 0;
  r.lightist.fill(255);
  r.sollpos = r.position;
}

void loadroomobjvalues(Rroomobj& ro) {
  // round32 rounds half to even, so 2.5 gives 2 and 3.5 gives 4; a non-finite coordinate gives 0.
  ro.sollpos = {round32(ro.position.x), round32(ro.position.y)};
  ro.doscriptline = true;
  ro.ani_step.fill(1);
  ro.ani_pos.fill(1);
  ro.inst_zustand = -1;
  ro.zustand_speicher.fill(255);
  ro.lightsoll.fill(255);
  ro.lightist.fill(255);
}

void loadroomcharvalues(Rroomchar& rc, const Rcharacter& def) {
  // A left start direction is stored as the right-facing action, while the middle offset below
  // still uses startdirection itself.
  rc.aktion = rc.startdirection == dirleft ? int32_t{dirright} : int32_t{rc.startdirection};
  rc.doscriptline = true;
  rc.anistep.fill(1);
  rc.anipos.fill(1);
  rc.zustandspeicher.fill(0);
  rc.aktionbackup = 0;
  rc.stepcount = 0;
  rc.zoom = 1.0;
  rc.walksound_name = def.walksound_name;
  rc.walksound_on = false;
  rc.stopzoom = false;
  rc.boredcount1 = 1000;
  rc.boredcount2 = 1;
  // Taken from frame 1 of the definition's animations 13 and 14.
  rc.hasbored = hasidle(def);
  rc.dowait = rc.dowait2 = rc.dowait3 = rc.dowait4 = false;
  rc.dowait5.fill(false);
  rc.speaktime = 0;
  rc.usefont = -1;
  rc.islinked = false;
  rc.iswalking = false;
  for (int j = 1; j <= 5; ++j) {
    rc.inventory[j].clear();
    rc.inventorycount[j].Clear();
    rc.inventory_pos[j] = 1;
  }
  rc.lightist.fill(255);
  rc.lightsoll.fill(255);
  const point& m = def.middle.get(rc.startdirection);  // checked: a direction of 0 is refused
  // The offset is added to the position read from the file, so a second call on the same instance
  // would shift it again.
  rc.position.x += static_cast<float>(m.X);
  rc.position.y += static_cast<float>(m.Y);
  rc.lookto = 999;
  rc.lookbackup.clear();
  rc.lastwalkto = {-1, -1};
  rc.walkpixel = {};
  rc.walkrest = {};
  rc.nextstep = {};
  rc.isrunning = false;
}

}  // namespace eng
