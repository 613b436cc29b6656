#include "world/animation.h"

#include <string>

#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "state/stringlists.h"
#include "world/framestep.h"
#include "world/inventorygrid.h"
#include "world/opposite.h"

namespace eng {

namespace {

constexpr uint8_t kNoFollowup = 255;  // an empty place of a room object's state queue

// A script line that came due runs once: the flag is cleared first, so a line that sets it again
// runs on the next tick, not now. A thing not shown drops its due line unrun.
template <typename Thing>
void duescript(Thing& t, bool shown, const std::string& line, Runline run) {
  if (!t.doscriptline) return;
  t.doscriptline = false;
  if (shown && !line.empty()) run(line);
}

// ---- Characters ------------------------------------------------------------------------------

bool inanimation(int32_t a) { return a >= 1 && a <= 36; }

// The queue's first animation takes over, else the animation the idle one interrupted goes on
// where it stood.
void characterfollowup(Rroomchar& c, int32_t ended) {
  c.anistep[ended] = 1;
  c.anipos[ended] = 1;
  const int32_t next = c.zustandspeicher.get(1);
  if (next > 0) {
    c.aktion = next;
    if (inanimation(next)) {
      c.anistep[next] = 1;
      c.anipos[next] = 1;
    }
    for (int32_t k = 1; k < 10; ++k) c.zustandspeicher[k] = c.zustandspeicher.get(k + 1);
    c.zustandspeicher[10] = 0;
  } else if (c.aktionbackup > 0) {
    c.aktion = c.aktionbackup;
    c.aktionbackup = 0;
  }
}

void stepcharacter(int32_t i, Runline run) {
  Engine& s = state();
  if (const Rroomchar& c = s.roomchars.get(i); c.instance.empty()) {
    // The last walk of the characters in a tick lets go of the slots that hold no one.
    if (c.speaktime <= 0) s.roomchars.release(i);
    return;
  }
  Rroomchar& c = s.roomchars[i];
  const int32_t a = c.aktion;
  // An animation number outside the definition (a damaged save game) has no frames to step.
  if (!inanimation(a)) return;
  const Rcharacter& def = sourcechar(c);
  int32_t v = def.animspeed.get(a);
  if (c.isrunning) v = round32(static_cast<long double>(v) / s.runfactor);
  const Framestep r = stepframe(c.anistep[a], c.anipos[a], v, def.ani_count.get(a));
  if (r == Framestep::ended) characterfollowup(c, a);
  if (r != Framestep::held) c.doscriptline = true;
  // The mirror view shows the opposite animation: its counters keep in step.
  const int32_t o = oppositeanimation(a, c.sourcenum, c.speaktime);
  if (o != c.aktion && inanimation(o))
    loopframe(c.anistep[o], c.anipos[o], v, def.ani_count.get(o));

  const bool here = s.currentroom >= 1 && s.currentroom <= 1000 && !c.iswhere.empty() &&
                    c.iswhere == s.rooms.get(s.currentroom).name;
  std::string line;
  if (c.doscriptline && here && inanimation(c.aktion)) {
    const int32_t f = c.anipos.get(c.aktion);
    if (f >= 1 && f <= kFramesPerAnimation)
      line = def.frame.get((c.aktion - 1) * kFramesPerAnimation + f).skriptzeile;
  }
  duescript(c, here, line, run);
}

// ---- Items -----------------------------------------------------------------------------------

bool instate(int32_t z) { return z >= 1 && z <= 10; }

void stepitem(int32_t i, Runline run) {
  Engine& s = state();
  if (s.items.get(i).name.empty()) return;
  RItem& it = s.items[i];
  const int32_t z = it.zustand;
  if (!instate(z)) return;
  const Framestep r =
      stepframe(it.ani_step[z], it.ani_pos[z], it.animspeed.get(z), it.ani_count.get(z));
  if (r == Framestep::ended) {
    const int32_t next = it.zustand_speicher.get(1);
    if (instate(next)) {
      it.zustand = next;
      for (int32_t k = 1; k < 10; ++k) it.zustand_speicher[k] = it.zustand_speicher.get(k + 1);
      it.zustand_speicher[10] = 0;
    }
    it.ani_step[it.zustand] = 1;
    it.ani_pos[it.zustand] = 1;
  }
  if (r != Framestep::held) it.doscriptline = true;
  if (!it.doscriptline) return;
  // Looked up item by item: a frame script may have changed the player or the inventory.
  const stringlist* shown = showninventory(s.playername).names;
  const bool visible = shown != nullptr && listhas(*shown, it.name);
  std::string line;
  const int32_t f = it.ani_pos.get(it.zustand);
  if (visible && f >= 1 && f <= 25) line = it.frame.get((it.zustand - 1) * 50 + (f - 1) * 2 + 2);
  duescript(it, visible, line, run);
}

// ---- Particles -------------------------------------------------------------------------------

void stepparticle(Engine& s, int32_t k) {
  if (!s.particles.get(k).pactive) return;
  Rparticle& p = s.particles[k];
  if (p.pobject < 1 || p.pobject > 2000 || !instate(p.pstate)) return;
  const Robj& o = s.objects.get(p.pobject);
  loopframe(p.pframewait[p.pstate], p.pframe[p.pstate], o.animspeed.get(p.pstate),
            o.ani_count.get(p.pstate));
}

// ---- Room objects ----------------------------------------------------------------------------

// A state queue entry 0..10 takes over (0 hides the object); 255 and anything else leaves the
// state looping.
void objectfollowup(Rroomobj& o, int32_t ended) {
  o.ani_step[ended] = 1;
  o.ani_pos[ended] = 1;
  const int32_t next = o.zustand_speicher.get(1);
  if (next == kNoFollowup || next >= 11) return;
  o.zustand = next;
  if (instate(next)) {
    o.ani_step[next] = 1;
    o.ani_pos[next] = 1;
  }
  for (int32_t k = 1; k < 10; ++k) o.zustand_speicher[k] = o.zustand_speicher.get(k + 1);
  o.zustand_speicher[10] = kNoFollowup;
}

// The rooms whose objects animate, each with whether its frame scripts run now.
struct Animatedroom {
  int32_t index;
  bool scripts;
};

// Overlay rooms run their frame scripts only while the player sees them and can use them: no
// text scene, no menu, and no cutscene that hides the mouse.
bool overlayusable() {
  const Engine& s = state();
  return !s.textmode.intextscene && !s.menuroomopen && !(s.cutmode.incutscene && s.cuthidemouse);
}

void stepobject(Rroomobj& o, bool scripts, Runline run) {
  const int32_t z = o.zustand;
  if (o.instance.empty() || !instate(z)) return;
  const Robj& def = sourceobj(o);
  const Framestep r =
      stepframe(o.ani_step[z], o.ani_pos[z], def.animspeed.get(z), def.ani_count.get(z));
  if (r == Framestep::ended) objectfollowup(o, z);
  if (r != Framestep::held) o.doscriptline = true;
  // A room not in use keeps its due line for when it is.
  if (!o.doscriptline || !scripts) return;
  std::string line;
  const int32_t f = instate(o.zustand) ? o.ani_pos.get(o.zustand) : 0;
  if (f >= 1 && f <= kFramesPerAnimation)
    line = def.frame.get((o.zustand - 1) * kFramesPerAnimation + f).skriptzeile;
  duescript(o, true, line, run);
}

void roomobjects(Runline run) {
  Engine& s = state();
  const bool overlays = overlayusable();
  const Animatedroom rooms[] = {
      {s.currentroom, true},
      {s.taskbarroomindex, s.taskbarenabled && overlays && !s.menuopen},
      {s.subroomindex, s.subroomshown},
      {s.anyroomindex, !s.anyroomname.empty() && overlays},
      {s.coinroomindex, s.coinroomshown},
  };
  for (const Animatedroom& r : rooms) {
    if (r.index <= 0 || r.index > 1000 || !s.rooms.has(r.index)) continue;
    Rroom& room = s.rooms[r.index];
    const int32_t last = room.maxobj < 200 ? room.maxobj : 200;
    for (int32_t n = 1; n <= last; ++n) stepobject(room.objekt[n], r.scripts, run);
  }
}

}  // namespace

void frameanimations(Runline run) {
  Engine& s = state();
  for (long long i : s.roomchars.inuse(1, kRoomcharPassCap)) stepcharacter(int32_t(i), run);
  for (int32_t i = 1; i <= s.itemcount && i <= 1000; ++i) stepitem(i, run);
  for (long long p : s.particles.inuse()) stepparticle(s, int32_t(p));
  roomobjects(run);
}

}  // namespace eng
