/*
 * Adjusts the music under speech and across two music slots, with one per-tick call for each.
 * speechandducking clears the speech flag when nobody talks and moves the shared duck factor.
 * musicvolumeandfade eases the music volume, steps the fade position toward its target and sends
 * each slot a volume scaled by that factor, through both the slot's stream and its module.
 */
#include "world/audio.h"

#include <algorithm>

#include "gamefiles/loadsound.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

constexpr double kDuckedFactor = 0.28;

bool anybodyspeaks() {
  const Engine& s = state();
  // A running off-screen line counts as speech too, even with no character talking.
  if (s.offspeechtime != 0) return true;
  for (long long k : s.roomchars.inuse(1, kRoomcharPassCap))
    if (s.roomchars.get(k).speaktime > 0) return true;
  return false;
}

void duck() {
  Engine& s = state();
  if (!s.duckmusic) return;
  // The factor falls 0.07 per tick, and a step landing under 0.3 snaps to 0.28; rising adds 0.004
  // per tick, so going from 0.28 back to 1.0 takes 180 ticks.
  if (s.speechactive && s.duckfactor > kDuckedFactor) {
    s.duckfactor -= 0.07;
    if (s.duckfactor < 0.3) s.duckfactor = kDuckedFactor;
  } else if (!s.speechactive && s.duckfactor < 1.0) {
    s.duckfactor = std::min(s.duckfactor + 0.004, 1.0);
  }
}

int32_t ducked(int32_t v) { return round32(static_cast<long double>(v) * state().duckfactor); }

void setslotvolume(int32_t slot, int32_t percent) {
  Engine& s = state();
  plat::SoundSystem* out = plat::services().sound;
  // Without a sound system nothing changes.
  if (!out) return;
  out->setVolume(s.musicstreams[slot], float(percent) / 100.0f);
  out->setVolume(s.musicmodules[slot], float(percent) / 100.0f);
}

void stopslot(int32_t slot) {
  Engine& s = state();
  if (plat::SoundSystem* out = plat::services().sound) {
    out->stop(s.musicstreams[slot]);
    out->stop(s.musicmodules[slot]);
  }
}

// The music volume follows its setting at the fade speed; a cross-fade resting at one end is
// nudged off it so that the new volume is applied below.
void easemusicvolume() {
  Engine& s = state();
  const int32_t before = s.musicvolumenow;
  if (s.musicvolumenow < s.musicvolume)
    s.musicvolumenow = std::min(s.musicvolumenow + s.fadespeed, s.musicvolume);
  else if (s.musicvolumenow > s.musicvolume)
    s.musicvolumenow = std::max(s.musicvolumenow - s.fadespeed, s.musicvolume);
  if (s.musicvolumenow == before) return;
  if (s.musicfadepos == 1000) s.musicfadepos = 999;
  if (s.musicfadepos == -1000) s.musicfadepos = -999;
}

// Both slots' volumes from the cross-fade position; `toslot1` tells which slot is fading in
// (heard with the plain ducking) and which fading out (with the ducking floor).
void crossfadevolumes(bool toslot1) {
  Engine& s = state();
  const long double now = s.musicvolumenow;
  // musicfadepos runs from -1000 to 1000. With musicvolumenow at 1000, position 0 gives both slots
  // 50, and position 1000 gives slot 1 100 and slot 2 0.
  s.musicslotvolume1 = round32(round32((s.musicfadepos + 1000) / 20.0L) * now / 1000);
  s.musicslotvolume2 = round32(-round32((s.musicfadepos - 1000) / 20.0L) * now / 1000);
  s.musicfadein1 = toslot1 ? ducked(s.musicslotvolume1) : duckingfloor(s.musicslotvolume1);
  s.musicfadein2 = toslot1 ? duckingfloor(s.musicslotvolume2) : ducked(s.musicslotvolume2);
  setslotvolume(1, s.musicfadein1);
  setslotvolume(2, s.musicfadein2);
}

// Outside a fade, a slot's volume is only re-sent when its ducked level differs from the value
// last applied.
void steadyslot(int32_t slot, int32_t volume, int32_t& applied) {
  if (ducked(volume) == applied) return;
  applied = duckingfloor(volume);
  setslotvolume(slot, applied);
}

}  // namespace

int32_t duckingfloor(int32_t v) {
  const int32_t d = ducked(v);
  if (d > 24) return d;
  return v > 24 ? 25 : v;
}

void speechandducking() {
  Engine& s = state();
  if (!anybodyspeaks()) s.speechactive = false;
  duck();
  freeretiredsounds();
}

void musicvolumeandfade() {
  Engine& s = state();
  easemusicvolume();
  // On reaching the target, the slot that faded out is stopped: slot 2 when moving up, slot 1 when
  // moving down. At fadespeed 20, going from -1000 to 1000 takes 100 ticks.
  if (s.musicfadepos < s.musicfadetarget) {
    s.musicfadepos += s.fadespeed;
    if (s.musicfadepos >= s.musicfadetarget) {
      s.musicfadepos = s.musicfadetarget;
      stopslot(2);
    }
    crossfadevolumes(true);
  } else if (s.musicfadepos > s.musicfadetarget) {
    s.musicfadepos -= s.fadespeed;
    if (s.musicfadepos <= s.musicfadetarget) {
      s.musicfadepos = s.musicfadetarget;
      stopslot(1);
    }
    crossfadevolumes(false);
  } else {
    steadyslot(1, s.musicslotvolume1, s.musicfadein1);
    steadyslot(2, s.musicslotvolume2, s.musicfadein2);
  }
}

}  // namespace eng
